// log: x = m 2^e with m in [sqrt(1/2), sqrt(2)), and log(m) = log(1 + f) = 2 atanh(s),
// s = f / (2 + f), written as f - (f^2/2 - s (f^2/2 + R(s^2))) so that f, which is exact, carries
// the result; the series of R to s^24 (|s| < 0.172: the first left-out term below 2^-73).
#include <array>

#include "elementary/elementary.h"
#include "elementary/exact.h"

namespace zorvant {
namespace {

using elementary::Hex;

constexpr Extended kLn2Hi = Hex(0x162E42FEFA39F, 0x1p-49);  // e times it is exact
constexpr Extended kLn2Lo = -Hex(0xCA86C3898CFF81A1, 0x1p-117);
constexpr Extended kSqrt2 = Hex(0xB504F333F9DE6484, 0x1p-63);

// 2 / (2k + 1), k = 1..12.
constexpr std::array<Extended, 12> kLogarithm = {
    Hex(0xAAAAAAAAAAAAAAAB, 0x1p-64), Hex(0xCCCCCCCCCCCCCCCD, 0x1p-65),
    Hex(0x9249249249249249, 0x1p-65), Hex(0xE38E38E38E38E38E, 0x1p-66),
    Hex(0xBA2E8BA2E8BA2E8C, 0x1p-66), Hex(0x9D89D89D89D89D8A, 0x1p-66),
    Hex(0x8888888888888889, 0x1p-66), Hex(0xF0F0F0F0F0F0F0F1, 0x1p-67),
    Hex(0xD79435E50D79435E, 0x1p-67), Hex(0xC30C30C30C30C30C, 0x1p-67),
    Hex(0xB21642C8590B2164, 0x1p-67), Hex(0xA3D70A3D70A3D70A, 0x1p-67)};

}  // namespace

MathResult Log(Extended x) {
  if (!(x == x) || x < 0) return elementary::Fault(MathFault::kInvalid);
  if (x == 0) return elementary::Fault(MathFault::kDivision);
  if (!elementary::IsFinite(x)) return elementary::Fault(MathFault::kOverflow);
  elementary::Decomposed d = elementary::Decompose(x);
  if (d.m > kSqrt2) {
    d.m *= 0.5;
    ++d.e;
  }
  const Extended f = d.m - 1;  // exact
  const Extended s = f / (2 + f);
  const Extended z = s * s;
  const Extended r = z * elementary::Horner(kLogarithm, z);
  const Extended half_square = 0.5 * (f * f);
  const Extended e = d.e;
  return elementary::Value(e * kLn2Hi + (f - (half_square - (s * (half_square + r) + e * kLn2Lo))));
}

}  // namespace zorvant
