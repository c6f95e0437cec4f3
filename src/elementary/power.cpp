// x ^ y: for a whole y with |y| < 2^31 by multiplications (square and multiply, x^-n as
// (1/x)^n); otherwise exp(y log x) for x > 0; 0^y is 0 for y > 0 and a division by zero for
// y < 0; x < 0 with a whole |y| >= 2^31 is |x|^y with y's parity; any other x < 0 is invalid.
#include "elementary/elementary.h"
#include "elementary/exact.h"

namespace zorvant {
namespace {

using elementary::Hex;

constexpr Extended kWholeLimit = Hex(1, 0x1p31);

bool IsWhole(Extended y) {
  return Floor(y) == y;
}

// base^n for a whole n >= 0, the bits of n from the lowest.
MathResult ByMultiplications(Extended base, Extended n) {
  Extended result = 1;
  while (n > 0) {
    const Extended half = Floor(n * 0.5);
    if (n - 2 * half != 0) result *= base;
    n = half;
    if (n > 0) base *= base;
  }
  if (!elementary::IsFinite(result)) return elementary::Fault(MathFault::kOverflow);
  return elementary::Value(result);
}

// x > 0.
MathResult ByLogarithm(Extended x, Extended y) {
  const MathResult log = Log(x);
  if (log.fault != MathFault::kNone) return log;
  return Exp(y * log.value);
}

}  // namespace

MathResult Power(Extended x, Extended y) {
  if (!(x == x) || !(y == y)) return elementary::Fault(MathFault::kInvalid);
  const bool whole = IsWhole(y);
  if (whole && Abs(y) < kWholeLimit) {
    if (y >= 0) return ByMultiplications(x, y);
    if (x == 0) return elementary::Fault(MathFault::kDivision);
    return ByMultiplications(1 / x, -y);
  }
  if (x == 0) {
    return y > 0 ? elementary::Value(0) : elementary::Fault(MathFault::kDivision);
  }
  if (x > 0) return ByLogarithm(x, y);
  if (!whole) return elementary::Fault(MathFault::kInvalid);
  MathResult result = ByLogarithm(-x, y);
  const bool odd = y - 2 * Floor(y * 0.5) != 0;  // never for |y| >= 2^64
  if (odd) result.value = -result.value;
  return result;
}

}  // namespace zorvant
