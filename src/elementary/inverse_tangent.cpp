// atan: |x| > 1 through atan(x) = pi/2 - atan(1/x); then u in [0, 1] as c + (u - c) with
// c = k/8 the nearest eighth, atan(u) = atan(c) + atan(t), t = (u - c) / (1 + u c) in
// [-1/16, 1/16], whose series to t^17 leaves out less than 2^-72 of it.
#include <array>
#include <cstdint>

#include "elementary/constants.h"
#include "elementary/elementary.h"
#include "elementary/exact.h"

namespace zorvant {
namespace {

using elementary::Hex;
using elementary::Pair;

using elementary::kHalfPiHi;
using elementary::kHalfPiLo;

// atan(k/8), k = 1..8, as pairs.
constexpr std::array<Pair, 8> kEighths = {{
    {Hex(0xFEADD4D5617B6E33, 0x1p-67), -Hex(0x6ED0CEC182EEE211, 0x1p-132)},
    {Hex(0xFADBAFC96406EB15, 0x1p-66), Hex(0xDB8F3DEBEF442FCB, 0x1p-131)},
    {Hex(0x2DEC3283C9BDE11D, 0x1p-63), -Hex(0x755CDEDD2301BB7D, 0x1p-129)},
    {Hex(0xED63382B0DDA7B45, 0x1p-65), Hex(0xDFC88BD978751A07, 0x1p-130)},
    {Hex(0x8F005D5EF7F59F9B, 0x1p-64), Hex(0xB906BC2CCB886E8F, 0x1p-129)},
    {Hex(0x292F1F464D3DC249, 0x1p-62), Hex(0xCD43F9522BED64F7, 0x1p-131)},
    {Hex(0x2E014F8AF08C679D, 0x1p-62), -Hex(0xD3496AB7BD6EEF0B, 0x1p-130)},
    {Hex(0xC90FDAA22168C235, 0x1p-64), -Hex(0xECE675D1FC8F8CBB, 0x1p-130)},
}};

// (-1)^k / (2k + 1), k = 1..8.
constexpr std::array<Extended, 8> kSeries = {
    -Hex(0xAAAAAAAAAAAAAAAB, 0x1p-65), Hex(0xCCCCCCCCCCCCCCCD, 0x1p-66),
    -Hex(0x9249249249249249, 0x1p-66), Hex(0xE38E38E38E38E38E, 0x1p-67),
    -Hex(0xBA2E8BA2E8BA2E8C, 0x1p-67), Hex(0x9D89D89D89D89D8A, 0x1p-67),
    -Hex(0x8888888888888889, 0x1p-67), Hex(0xF0F0F0F0F0F0F0F1, 0x1p-68)};

Extended Series(Extended t) {
  const Extended z = t * t;
  return t + t * (z * elementary::Horner(kSeries, z));
}

// atan(u) for u in [0, 1], as a pair.
Pair AtanOfUnit(Extended u) {
  const auto k = static_cast<int16_t>(Floor(u * 8 + 0.5));
  if (k == 0) return {Series(u), 0};
  const Extended c = Extended(k) * 0.125;
  const Extended t = (u - c) / (1 + u * c);  // u - c is exact
  const Pair& base = kEighths[k - 1];
  return {base.hi, base.lo + Series(t)};
}

}  // namespace

MathResult Atan(Extended x) {
  if (!(x == x)) return elementary::Fault(MathFault::kInvalid);
  if (x == 0) return elementary::Value(x);  // -0 keeps its sign
  const Extended a = Abs(x);
  Extended result = 0;
  if (a <= 1) {
    const Pair v = AtanOfUnit(a);
    result = v.hi + v.lo;
  } else {
    const Pair v = AtanOfUnit(1 / a);  // 0 for an infinite x
    const Pair head = elementary::TwoSum(kHalfPiHi, -v.hi);
    result = head.hi + (head.lo + (kHalfPiLo - v.lo));
  }
  return elementary::Value(x < 0 ? -result : result);
}

}  // namespace zorvant
