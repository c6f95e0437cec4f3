// x ^ y: for a whole y with |y| < 2^31 by multiplications (square and multiply, x^-n as
// (1/x)^n), worked on pairs with the power of two kept apart, so that neither the rounding of
// each step nor an overflow on the way costs the result anything; otherwise exp(y log x) for
// x > 0, with log x and the product as pairs; 0^y is 0 for y > 0 and a division by zero for
// y < 0; x < 0 with a whole |y| >= 2^31 is |x|^y with y's parity; any other x < 0 is invalid.
#include <cstdint>

#include "elementary/elementary.h"
#include "elementary/exact.h"
#include "elementary/extra_precision.h"

namespace zorvant {
namespace {

using elementary::Hex;
using elementary::Pair;

constexpr Extended kWholeLimit = Hex(1, 0x1p31);
// Pairs are kept in this range, where products and their errors are neither denormal nor
// infinite. Any bounds from 2^-1 and 2 out to about 2^-8000 and 2^8000 give the same results;
// wide ones only move the power of two into e less often.
constexpr Extended kLowestKept = Hex(1, 0x1p-1000) * Hex(1, 0x1p-1000) * Hex(1, 0x1p-1000);
constexpr Extended kHighestKept = Hex(1, 0x1p1000) * Hex(1, 0x1p1000) * Hex(1, 0x1p1000);

bool IsWhole(Extended y) {
  return Floor(y) == y;
}
bool IsOdd(Extended n) {  // a whole n; never for |n| >= 2^64
  return n - 2 * Floor(n * 0.5) != 0;
}

// (hi + lo) 2^e, hi positive.
struct Scaled {
  Pair v;
  int64_t e;
};

Pair Multiply(Pair a, Pair b) {
  const Pair p = elementary::TwoProduct(a.hi, b.hi);
  return elementary::FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// Its power of two moved into e when hi leaves the kept range. A denormal hi has a power of two
// beyond the format's largest, so lo is scaled in two steps where it must be.
Scaled Kept(Scaled s) {
  if (s.v.hi >= kLowestKept && s.v.hi <= kHighestKept) return s;
  const elementary::Decomposed d = elementary::Decompose(s.v.hi);
  return {{d.m, elementary::ScaleByPowerOfTwo(s.v.lo, -d.e)}, s.e + d.e};
}

// |x|^n for a finite x != 0 and a whole n >= 0, or (1/|x|)^n.
MathResult ByMultiplications(Extended x, Extended n, bool reciprocal) {
  Scaled base = Kept({{Abs(x), 0}, 0});
  if (reciprocal) {
    const Extended a = base.v.hi;
    const Extended hi = 1 / a;
    const Pair back = elementary::TwoProduct(hi, a);
    base = {{hi, ((1 - back.hi) - back.lo) / a}, -base.e};
  }
  Scaled result{{1, 0}, 0};
  while (n > 0) {
    const Extended half = Floor(n * 0.5);
    if (n != 2 * half) result = Kept({Multiply(result.v, base.v), result.e + base.e});
    n = half;
    if (n > 0) base = Kept({Multiply(base.v, base.v), 2 * base.e});
  }
  if (result.e == 0) return elementary::Value(result.v.hi);  // hi + lo rounded
  const elementary::Decomposed r = elementary::Decompose(result.v.hi + result.v.lo);
  const int64_t e = result.e + r.e;
  // Far outside the format at once, so that the scaling's k stays in its range; nearer, the
  // scaling itself overflows or rounds to 0.
  if (e > 16384) return elementary::Fault(MathFault::kOverflow);
  if (e < -16500) return elementary::Value(0);
  const Extended value = elementary::ScaleByPowerOfTwo(r.m, static_cast<int>(e));
  if (!IsFinite(value)) return elementary::Fault(MathFault::kOverflow);
  return elementary::Value(value);
}

// x^y for x > 0 (an infinite x too) by exp(y log x).
MathResult ByLogarithm(Extended x, Extended y) {
  if (!IsFinite(x)) {
    return y > 0 ? elementary::Fault(MathFault::kOverflow) : elementary::Value(0);
  }
  const Pair log = elementary::LogOfPositive(x);
  if (log.hi == 0) return elementary::Value(1);
  const Extended t = y * log.hi;
  // Far outside exp's range (or infinite) the product's rounding changes nothing.
  if (!(Abs(t) < 32768)) return elementary::ExpOfPair({t, 0});
  const Pair p = elementary::TwoProduct(y, log.hi);
  return elementary::ExpOfPair(elementary::FastTwoSum(p.hi, p.lo + y * log.lo));
}

MathResult Negated(MathResult result) {
  if (result.fault == MathFault::kNone) result.value = -result.value;
  return result;
}

}  // namespace

MathResult Power(Extended x, Extended y) {
  if (!(x == x) || !(y == y)) return elementary::Fault(MathFault::kInvalid);
  const bool whole = IsWhole(y);
  if (whole && Abs(y) < kWholeLimit) {
    const Extended n = Abs(y);
    if (n == 0) return elementary::Value(1);
    if (x == 0) {
      return y > 0 ? elementary::Value(0) : elementary::Fault(MathFault::kDivision);
    }
    if (!IsFinite(x)) {
      if (y < 0) return elementary::Value(0);
      return elementary::Fault(MathFault::kOverflow);
    }
    const MathResult result = ByMultiplications(x, n, y < 0);
    return x < 0 && IsOdd(n) ? Negated(result) : result;
  }
  if (x == 0) {
    return y > 0 ? elementary::Value(0) : elementary::Fault(MathFault::kDivision);
  }
  if (x > 0) return ByLogarithm(x, y);
  if (!whole) return elementary::Fault(MathFault::kInvalid);
  const MathResult result = ByLogarithm(-x, y);
  return IsOdd(y) ? Negated(result) : result;
}

}  // namespace zorvant
