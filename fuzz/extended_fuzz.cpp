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
#include "operand_bits.h"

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

constexpr std::size_t kInputSize = 1 + 2 * kOperandSize;

ComparedCounts<kOperationCount> counts{"extended_fuzz",
                                       {"add", "subtract", "multiply", "divide", "compare",
                                        "to float", "from float", "floor", "from integer"}};

SoftExtended Canonical(const uint8_t* bytes) {
  const testing::Bits bits = OperandBits(bytes);
  return SoftExtended::FromBits(bits.sign_exponent, bits.significand);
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
