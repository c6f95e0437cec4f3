// exp: x = k ln 2 + r with |r| <= ln 2 / 2, exp(r) by its Taylor polynomial to r^16/16! (the
// first left-out term below 2^-73), then scaled by 2^k.
#include <array>
#include <cstdint>

#include "elementary/constants.h"
#include "elementary/elementary.h"
#include "elementary/exact.h"
#include "elementary/extra_precision.h"

namespace zorvant {
namespace {

using elementary::Hex;

constexpr Extended kInverseLn2 = Hex(0xB8AA3B295C17F0BC, 0x1p-63);
// Beyond these exp(x) overflows, or is below half the smallest denormal.
constexpr Extended kOverflowBound = 11357;
constexpr Extended kUnderflowBound = -11400;

// 1/n!, n = 2..16.
constexpr std::array kExponential = {Hex(0x1, 0x1p-1),
                                     Hex(0xAAAAAAAAAAAAAAAB, 0x1p-66),
                                     Hex(0xAAAAAAAAAAAAAAAB, 0x1p-68),
                                     Hex(0x8888888888888889, 0x1p-70),
                                     Hex(0xB60B60B60B60B60B, 0x1p-73),
                                     Hex(0xD00D00D00D00D00D, 0x1p-76),
                                     Hex(0xD00D00D00D00D00D, 0x1p-79),
                                     Hex(0xB8EF1D2AB6399C7D, 0x1p-82),
                                     Hex(0x93F27DBBC4FAE397, 0x1p-85),
                                     Hex(0xD7322B3FAA271C7F, 0x1p-89),
                                     Hex(0x8F76C77FC6C4BDAA, 0x1p-92),
                                     Hex(0xB092309D43684BE5, 0x1p-96),
                                     Hex(0xC9CBA54603E4E906, 0x1p-100),
                                     Hex(0xD73F9F399DC0F88F, 0x1p-104),
                                     Hex(0xD73F9F399DC0F88F, 0x1p-108)};

}  // namespace

namespace elementary {

MathResult ExpOfPair(Pair t) {
  if (t.hi > kOverflowBound) return Fault(MathFault::kOverflow);
  if (t.hi < kUnderflowBound) return Value(0);
  const Extended k = Floor(t.hi * kInverseLn2 + 0.5);
  const Extended hi = t.hi - k * kLn2Hi;  // exact
  const Pair r = TwoSum(hi, t.lo - k * kLn2Lo);
  // exp(hi + lo) = exp(hi) (1 + lo).
  const Extended tail = r.hi + (r.lo + r.hi * r.hi * Horner(kExponential, r.hi));
  const Extended result = ScaleByPowerOfTwo(1 + tail, static_cast<int16_t>(k));
  if (!IsFinite(result)) return Fault(MathFault::kOverflow);
  return Value(result);
}

}  // namespace elementary

MathResult Exp(Extended x) {
  if (!(x == x)) return elementary::Fault(MathFault::kInvalid);  // a NaN
  return elementary::ExpOfPair({x, 0});
}

}  // namespace zorvant
