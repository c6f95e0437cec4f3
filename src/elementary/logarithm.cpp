// log: x = m 2^e with m in [sqrt(1/2), sqrt(2)); m = c (1 + u) with c = 1 + j/256 the nearest
// node, u = (m - c) / c as a pair, |u| < 2^-8.5; log(1 + u) = u - u^2/2 + u^3 P(u), the first two
// terms as pairs, P's series to u^10 (the first left-out term, u^11/11, below 2^-97: beneath the
// rounding of u^3 P(u) itself, a single value of up to 2^-27); then log c and e ln 2 from their
// pairs.
#include <array>
#include <cstdint>

#include "elementary/constants.h"
#include "elementary/elementary.h"
#include "elementary/exact.h"
#include "elementary/extra_precision.h"
#include "elementary/log_table.h"

namespace zorvant {
namespace elementary {
namespace {

// (-1)^(k+1) / k, k = 3..10.
constexpr std::array<Extended, 8> kSeries = {
    Hex(0xAAAAAAAAAAAAAAAB, 0x1p-65), -Hex(0x1, 0x1p-2),
    Hex(0xCCCCCCCCCCCCCCCD, 0x1p-66), -Hex(0xAAAAAAAAAAAAAAAB, 0x1p-66),
    Hex(0x9249249249249249, 0x1p-66), -Hex(0x1, 0x1p-3),
    Hex(0xE38E38E38E38E38E, 0x1p-67), -Hex(0xCCCCCCCCCCCCCCCD, 0x1p-67)};

}  // namespace

Pair LogOfPositive(Extended x) {
  Decomposed d = Decompose(x);
  if (d.m > kSqrt2) {
    d.m *= 0.5;
    ++d.e;
  }
  const Extended m = d.m;
  const auto j = static_cast<int16_t>(Floor((m - 1) * 256 + 0.5));
  const Extended c = 1 + Extended(j) * Hex(1, 0x1p-8);
  const Extended difference = m - c;  // exact
  const Extended u = difference / c;
  const Pair back = TwoProduct(u, c);
  const Extended u_lo = ((difference - back.hi) - back.lo) / c;
  // log(1 + u), with u^2/2 from the exact square.
  const Pair square = TwoProduct(u, u);
  const Extended half_hi = square.hi * 0.5;
  const Extended half_lo = square.lo * 0.5 + u * u_lo;
  const Extended cube = u * square.hi * Horner(kSeries, u);
  const Pair head = FastTwoSum(u, -half_hi);
  const Extended series_lo = head.lo + ((u_lo - half_lo) + cube);
  // + log c + e ln 2: each at least twice the next, so no sum cancels.
  const Pair& node = kLogTable[j - kLogTableFirst];
  const Extended e = d.e;
  const Pair a = TwoSum(e * kLn2Hi, node.hi);
  const Pair b = TwoSum(a.hi, head.hi);
  return FastTwoSum(b.hi, ((a.lo + b.lo) + (node.lo + e * kLn2Lo)) + series_lo);
}

}  // namespace elementary

MathResult Log(Extended x) {
  if (!(x == x) || x < 0) return elementary::Fault(MathFault::kInvalid);
  if (x == 0) return elementary::Fault(MathFault::kDivision);
  if (!IsFinite(x)) return elementary::Fault(MathFault::kOverflow);
  return elementary::Value(elementary::LogOfPositive(x).hi);
}

}  // namespace zorvant
