// The elementary functions of the hardware build against those of the software type, on
// arguments of any bits: an input is a function code and two encodings (the second the exponent
// of x ^ y), made canonical as extended_fuzz makes them, and both must give the same fault and
// the same bits. Built only where long double is the x87 format. At the end it reports how many
// calls of each function it compared.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "elementary/elementary.h"
#include "extended_bits.h"
#include "fuzz_check.h"
#include "operand_bits.h"

extern "C" void ZorvantSoftElementary(int op, uint16_t x_sign_exponent, uint64_t x_significand,
                                      uint16_t y_sign_exponent, uint64_t y_significand,
                                      uint16_t* sign_exponent, uint64_t* significand, int* fault);

namespace zorvant::fuzz {
namespace {

using testing::Bits;
using testing::BitsOf;
using testing::Hardware;

constexpr int kFunctionCount = 8;
constexpr std::size_t kInputSize = 1 + 2 * kOperandSize;

ComparedCounts<kFunctionCount> counts{"elementary_fuzz",
                                      {"sin", "cos", "tan", "atan", "exp", "log", "sqrt", "power"}};

MathResult HardwareCall(int op, long double x, long double y) {
  switch (op) {
    case 0:
      return Sin(x);
    case 1:
      return Cos(x);
    case 2:
      return Tan(x);
    case 3:
      return Atan(x);
    case 4:
      return Exp(x);
    case 5:
      return Log(x);
    case 6:
      return Sqrt(x);
    default:
      return Power(x, y);
  }
}

}  // namespace
}  // namespace zorvant::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zorvant::fuzz;
  std::array<uint8_t, kInputSize> input{};  // a short input is padded with zeros
  std::memcpy(input.data(), data, size < input.size() ? size : input.size());
  const int op = input[0] % kFunctionCount;
  const Bits x = OperandBits(input.data() + 1);
  const Bits y = OperandBits(input.data() + 1 + kOperandSize);
  const zorvant::MathResult hardware =
      HardwareCall(op, Hardware(zorvant::SoftExtended::FromBits(x.sign_exponent, x.significand)),
                   Hardware(zorvant::SoftExtended::FromBits(y.sign_exponent, y.significand)));
  Bits soft;
  int soft_fault = 0;
  ZorvantSoftElementary(op, x.sign_exponent, x.significand, y.sign_exponent, y.significand,
                        &soft.sign_exponent, &soft.significand, &soft_fault);
  ZORVANT_FUZZ_CHECK(static_cast<int>(hardware.fault) == soft_fault,
                     "the software type meets the hardware's fault");
  ZORVANT_FUZZ_CHECK(BitsOf(hardware.value) == soft, "the software type gives the hardware's bits");
  ++counts.compared[op];
  return 0;
}
