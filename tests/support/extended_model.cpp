/*
 * Arithmetic on 64-bit significands held in integers. Multiply, Add and Reciprocal form their
 * result in 128 bits, with a sticky flag for what lies below the last place, and hand it to
 * RoundTo, which rounds once and brings the top bit back to bit 63. ToFloat then rounds again for
 * a store, and Subtract goes through Negate and Add.
 */
#include "extended_model.h"

#include <bit>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace zorvant::testing {

int BitLength(Wide v) {
  const auto high = static_cast<uint64_t>(v >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<uint64_t>(v));
}

Extended RoundTo(bool negative, Wide v, bool sticky, int exp, int bits) {
  if (v == 0) {
    if (sticky) throw std::logic_error("sticky bits below a zero value");
    return {};
  }
  int drop = BitLength(v) - bits;
  if (drop > 0) {
    Wide kept = v >> drop;
    const Wide rest = v & ((Wide{1} << drop) - 1);
    const Wide half = Wide{1} << (drop - 1);
    // With bits = 2 and v = 7, drop is 1, kept 3 and rest equals half: the tie goes up to 4, whose
    // third bit costs one more shift, leaving 2 with exp raised by 2, that is 8.
    const bool up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    if (up && BitLength(++kept) > bits) {
      kept >>= 1;
      ++drop;
    }
    v = kept;
    exp += drop;
  } else if (sticky) {
    throw std::logic_error("sticky bits without rounding");
  }
  const int shift = 64 - BitLength(v);
  return {negative, static_cast<uint64_t>(v << shift), exp - shift};
}

Extended FromFloat(float value) {
  if (!std::isfinite(value)) throw std::domain_error("not a finite value");
  if (value == 0) return {};
  int exp = 0;
  const double fraction = std::frexp(static_cast<double>(value), &exp);  // [0.5, 1)
  // 1.0 gives a fraction of 0.5 and exp 1, so mant is 2^52 << 11 = 2^63 and the exponent -63.
  const auto mant = static_cast<uint64_t>(std::ldexp(std::fabs(fraction), 53)) << 11;
  return {value < 0, mant, exp - 64};
}

float ToFloat(const Extended& x) {
  if (x.mant == 0) return 0;
  const Extended r = RoundTo(x.negative, x.mant, false, x.exp, 24);
  const int top = r.exp + 63;  // the value lies in [2^top, 2^(top + 1))
  if (top > 127) throw std::range_error("beyond the single range");
  double magnitude = std::ldexp(static_cast<double>(r.mant >> 40), r.exp + 40);
  // Decided on r, so a value that rounds up to 2^-126 at 24 bits stays normal.
  if (top < -126) {
    // Rounded from the exact value (not from r) to whole units of 2^-149, nearest, ties to even.
    const int drop = -149 - x.exp;  // bits of x.mant below 2^-149, at least 41
    Wide units = 0;
    // From drop = 65 on the value is below half a unit and goes to zero.
    if (drop <= 64) {
      const Wide mant = x.mant;
      units = mant >> drop;
      const Wide rest = mant & ((Wide{1} << drop) - 1);
      const Wide half = Wide{1} << (drop - 1);
      if (rest > half || (rest == half && (units & 1) != 0)) ++units;
    }
    magnitude = std::ldexp(static_cast<double>(units), -149);
  }
  return static_cast<float>(x.negative ? -magnitude : magnitude);
}

Extended Multiply(const Extended& a, const Extended& b) {
  if (a.mant == 0 || b.mant == 0) return {};
  return RoundTo(a.negative != b.negative, Wide{a.mant} * b.mant, false, a.exp + b.exp, 64);
}

Extended Add(Extended a, Extended b) {
  if (b.mant == 0) return a;
  if (a.mant == 0) return b;
  if (a.exp < b.exp || (a.exp == b.exp && a.mant < b.mant)) std::swap(a, b);  // |a| >= |b|
  const int d = a.exp - b.exp;
  // Both terms stay below 2^127, so their sum cannot overflow 128 bits.
  const Wide big = Wide{a.mant} << 63;
  const Wide small_exact = Wide{b.mant} << 63;
  Wide small = 0;
  bool sticky = true;
  if (d < 127) {
    small = small_exact >> d;
    sticky = (small << d) != small_exact;
  }
  // The bits lost from `small` lie in (0, 1) of the last place: subtract one more and keep them
  // as sticky, so that the true difference lies in (sum, sum + 1).
  Wide sum = a.negative == b.negative ? big + small : big - small - (sticky ? 1 : 0);
  if (sum == 0 && !sticky) return {};
  return RoundTo(a.negative, sum, sticky, a.exp - 63, 64);
}

Extended Negate(Extended a) {
  a.negative = !a.negative;
  return a;
}

Extended Subtract(const Extended& a, const Extended& b) {
  return Add(a, Negate(b));
}

Extended Reciprocal(const Extended& b) {
  if (b.mant == 0) throw std::domain_error("reciprocal of zero");
  const uint64_t m24 = b.mant >> 40;  // b = m24 * 2^(exp + 40)
  const Wide numerator = Wide{1} << 127;
  // The quotient exceeds 2^103, so RoundTo has bits to drop and can take the remainder as sticky.
  return RoundTo(b.negative, numerator / m24, numerator % m24 != 0, -127 - (b.exp + 40), 64);
}

}  // namespace zorvant::testing
