// sin, cos and tan: the argument reduced by pi/2 to a pair r, then Taylor polynomials on
// |r| <= pi/4 (their first left-out term below 2^-72 of the result).
#include <array>

#include "elementary/elementary.h"
#include "elementary/exact.h"
#include "elementary/reduction.h"

namespace zorvant {
namespace {

using elementary::Hex;
using elementary::Horner;
using elementary::Pair;

// (-1)^k / (2k + 1)!, k = 1..9.
constexpr std::array<Extended, 9> kSine = {
    -Hex(0xAAAAAAAAAAAAAAAB, 0x1p-66),  Hex(0x8888888888888889, 0x1p-70),
    -Hex(0xD00D00D00D00D00D, 0x1p-76),  Hex(0xB8EF1D2AB6399C7D, 0x1p-82),
    -Hex(0xD7322B3FAA271C7F, 0x1p-89),  Hex(0xB092309D43684BE5, 0x1p-96),
    -Hex(0xD73F9F399DC0F88F, 0x1p-104), Hex(0xCA963B81856A5359, 0x1p-112),
    -Hex(0x97A4DA340A0AB926, 0x1p-120)};
// (-1)^k / (2k)!, k = 2..10.
constexpr std::array<Extended, 9> kCosine = {
    Hex(0xAAAAAAAAAAAAAAAB, 0x1p-68),  -Hex(0xB60B60B60B60B60B, 0x1p-73),
    Hex(0xD00D00D00D00D00D, 0x1p-79),  -Hex(0x93F27DBBC4FAE397, 0x1p-85),
    Hex(0x8F76C77FC6C4BDAA, 0x1p-92),  -Hex(0xC9CBA54603E4E906, 0x1p-100),
    Hex(0xD73F9F399DC0F88F, 0x1p-108), -Hex(0xB413C31DCBECBBDE, 0x1p-116),
    Hex(0xF2A15D201011283D, 0x1p-125)};

// sin(hi + lo) = sin hi + lo cos hi, with cos hi = 1 - hi^2/2 to the precision lo needs.
Extended SineOf(Pair r) {
  const Extended z = r.hi * r.hi;
  const Extended tail = r.hi * (z * Horner(kSine, z)) + r.lo * (1 - z * 0.5);
  return r.hi + tail;
}

// cos(hi + lo) = cos hi - lo sin hi; 1 - hi^2/2 with its rounding errors kept.
Extended CosineOf(Pair r) {
  const Pair z = elementary::TwoProduct(r.hi, r.hi);
  const Extended half = z.hi * 0.5;
  const Extended w = 1 - half;
  const Extended correction = ((1 - w) - half) - (z.lo * 0.5 + r.hi * r.lo);
  return w + (correction + z.hi * z.hi * Horner(kCosine, z.hi));
}

bool Unusable(Extended x) {
  return !IsFinite(x);  // a NaN or an infinity
}

}  // namespace

Extended Pi() {
  return Hex(0xC90FDAA22168C235, 0x1p-62);
}

MathResult Sin(Extended x) {
  if (Unusable(x)) return elementary::Fault(MathFault::kInvalid);
  if (x == 0) return elementary::Value(x);  // -0 keeps its sign
  const elementary::Reduced reduced = elementary::ReduceByHalfPi(x);
  const Extended value = (reduced.quadrant & 1) == 0 ? SineOf(reduced.r) : CosineOf(reduced.r);
  return elementary::Value(reduced.quadrant < 2 ? value : -value);
}

MathResult Cos(Extended x) {
  if (Unusable(x)) return elementary::Fault(MathFault::kInvalid);
  const elementary::Reduced reduced = elementary::ReduceByHalfPi(x);
  const Extended value = (reduced.quadrant & 1) == 0 ? CosineOf(reduced.r) : SineOf(reduced.r);
  return elementary::Value(reduced.quadrant == 0 || reduced.quadrant == 3 ? value : -value);
}

MathResult Tan(Extended x) {
  if (Unusable(x)) return elementary::Fault(MathFault::kInvalid);
  if (x == 0) return elementary::Value(x);
  const elementary::Reduced reduced = elementary::ReduceByHalfPi(x);
  const Extended s = SineOf(reduced.r);
  const Extended c = CosineOf(reduced.r);
  return elementary::Value((reduced.quadrant & 1) == 0 ? s / c : -(c / s));
}

}  // namespace zorvant
