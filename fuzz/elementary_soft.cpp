// The elementary functions of the software type, for elementary_fuzz on a machine whose long
// double is the extended format: this file and the layer's sources are compiled a second time
// with the software type and with the namespace renamed (zorvant=zorvant_soft, see targets.cmake),
// so that both builds' functions live in one program. The call passes plain encodings.
#include <cstdint>

#include "elementary/elementary.h"

extern "C" void ZorvantSoftElementary(int op, uint16_t x_sign_exponent, uint64_t x_significand,
                                      uint16_t y_sign_exponent, uint64_t y_significand,
                                      uint16_t* sign_exponent, uint64_t* significand, int* fault) {
  using zorvant::SoftExtended;
  const SoftExtended x = SoftExtended::FromBits(x_sign_exponent, x_significand);
  const SoftExtended y = SoftExtended::FromBits(y_sign_exponent, y_significand);
  zorvant::MathResult result{};
  switch (op) {
    case 0:
      result = zorvant::Sin(x);
      break;
    case 1:
      result = zorvant::Cos(x);
      break;
    case 2:
      result = zorvant::Tan(x);
      break;
    case 3:
      result = zorvant::Atan(x);
      break;
    case 4:
      result = zorvant::Exp(x);
      break;
    case 5:
      result = zorvant::Log(x);
      break;
    case 6:
      result = zorvant::Sqrt(x);
      break;
    default:
      result = zorvant::Power(x, y);
      break;
  }
  *sign_exponent = result.value.SignExponent();
  *significand = result.value.Significand();
  *fault = static_cast<int>(result.fault);
}
