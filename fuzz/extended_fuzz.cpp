// The software extended type against the hardware's long double, on operands of any bits: an
// input is an operation code and two encodings, made canonical (the integer bit set exactly when
// the exponent is not 0, the only kind the program makes), and both results must have the same
// bits. Built only where long double is the x87 format. At the end it reports how many
// operations of each kind it compared.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "extended_bits.h"
#include "fuzz_check.h"

namespace zorvant::fuzz {
namespace {

using testing::BitsOf;
using testing::FloatBits;
using testing::Hardware;

enum Operation : uint8_t {
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kCompare,
  kToFloat,
  kFromFloat,
  kFloor,
  kFromInteger,
  kOperationCount
};

constexpr std::array<const char*, kOperationCount> kNames = {
    "add",      "subtract",   "multiply", "divide",      "compare",
    "to float", "from float", "floor",    "from integer"};

constexpr std::size_t kOperandSize = 10;
constexpr std::size_t kInputSize = 1 + 2 * kOperandSize;

struct Counts {
  std::array<uint64_t, kOperationCount> compared{};
  ~Counts() {
    std::fprintf(stderr, "extended_fuzz compared:");
    for (std::size_t i = 0; i < compared.size(); ++i) {
      std::fprintf(stderr, " %s %llu;", kNames[i], static_cast<unsigned long long>(compared[i]));
    }
    std::fprintf(stderr, "\n");
  }
};
Counts counts;

SoftExtended Canonical(const uint8_t* bytes) {
  uint64_t significand = 0;
  uint16_t sign_exponent = 0;
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&sign_exponent, bytes + sizeof significand, sizeof sign_exponent);
  constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
  significand =
      (sign_exponent & 0x7FFF) != 0 ? significand | kIntegerBit : significand & ~kIntegerBit;
  return SoftExtended::FromBits(sign_exponent, significand);
}

// Division by zero is one of the cases compared: its infinity and NaN are wanted here.
__attribute__((no_sanitize("float-divide-by-zero"))) long double HardwareDivide(long double a,
                                                                                long double b) {
  return a / b;
}

void Compare(Operation op, const uint8_t* first, const uint8_t* second) {
  const SoftExtended a = Canonical(first);
  const SoftExtended b = Canonical(second);
  const long double ha = Hardware(a);
  const long double hb = Hardware(b);
  switch (op) {
    case kAdd:
      ZORVANT_FUZZ_CHECK(BitsOf(a + b) == BitsOf(ha + hb), "a + b has the hardware's bits");
      break;
    case kSubtract:
      ZORVANT_FUZZ_CHECK(BitsOf(a - b) == BitsOf(ha - hb), "a - b has the hardware's bits");
      break;
    case kMultiply:
      ZORVANT_FUZZ_CHECK(BitsOf(a * b) == BitsOf(ha * hb), "a * b has the hardware's bits");
      break;
    case kDivide:
      ZORVANT_FUZZ_CHECK(BitsOf(a / b) == BitsOf(HardwareDivide(ha, hb)),
                         "a / b has the hardware's bits");
      break;
    case kCompare:
      ZORVANT_FUZZ_CHECK((a < b) == (ha < hb) && (a == b) == (ha == hb) && (a > b) == (ha > hb),
                         "comparisons come out as the hardware's");
      break;
    case kToFloat:
      ZORVANT_FUZZ_CHECK(FloatBits(static_cast<float>(a)) == FloatBits(static_cast<float>(ha)),
                         "the store into a float has the hardware's bits");
      break;
    case kFromFloat: {
      float f = 0;
      std::memcpy(&f, first, sizeof f);
      ZORVANT_FUZZ_CHECK(BitsOf(SoftExtended(f)) == BitsOf(static_cast<long double>(f)),
                         "a float converts to the hardware's bits");
      break;
    }
    case kFloor:
      ZORVANT_FUZZ_CHECK(BitsOf(Floor(a)) == BitsOf(std::floor(ha)),
                         "Floor has the hardware's bits");
      break;
    case kFromInteger: {
      int64_t i = 0;
      std::memcpy(&i, first, sizeof i);
      ZORVANT_FUZZ_CHECK(BitsOf(SoftExtended(i)) == BitsOf(static_cast<long double>(i)),
                         "an integer converts to the hardware's bits");
      break;
    }
    case kOperationCount:
      return;
  }
  ++counts.compared[op];
}

}  // namespace
}  // namespace zorvant::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zorvant::fuzz;
  std::array<uint8_t, kInputSize> input{};  // a short input is padded with zeros
  std::memcpy(input.data(), data, size < input.size() ? size : input.size());
  const auto op = static_cast<Operation>(input[0] % kOperationCount);
  Compare(op, input.data() + 1, input.data() + 1 + kOperandSize);
  return 0;
}
