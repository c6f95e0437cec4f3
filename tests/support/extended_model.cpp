#include "extended_model.h"

#include <algorithm>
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

namespace {

// An exact natural number of up to 256 bits: what the sum of two values is before it is rounded.
struct Exact {
  Wide high = 0;
  Wide low = 0;
};

// mant * 2^shift, for shift < 128.
Exact Shifted(uint64_t mant, int shift) {
  if (shift == 0) return {0, mant};
  return {shift > 64 ? Wide{mant} >> (128 - shift) : 0, Wide{mant} << shift};
}

bool Less(const Exact& x, const Exact& y) {
  return x.high != y.high ? x.high < y.high : x.low < y.low;
}

Exact Plus(const Exact& x, const Exact& y) {
  const Wide low = x.low + y.low;
  return {x.high + y.high + (low < x.low ? 1 : 0), low};
}

Exact Minus(const Exact& x, const Exact& y) {  // x >= y
  return {x.high - y.high - (x.low < y.low ? 1 : 0), x.low - y.low};
}

// sign * v * 2^exp to the nearest 64-bit significand, ties to the even one: v lies between
// kept 2^drop and (kept + 1) 2^drop, and what it leaves over kept 2^drop is held to half the
// step. (RoundTo then only normalises a value of at most 65 bits that it holds exactly.)
Extended Nearest(bool negative, const Exact& v, int exp) {
  const int length = v.high != 0 ? 128 + BitLength(v.high) : BitLength(v.low);
  if (length <= 64) return RoundTo(negative, v.low, false, exp, 64);
  const int drop = length - 64;  // the sums here have at most 130 bits
  Wide kept = v.low >> drop;
  if (v.high != 0) kept |= v.high << (128 - drop);
  const Exact over = Minus(v, Shifted(static_cast<uint64_t>(kept), drop));
  const Exact half = Shifted(1, drop - 1);
  if (Less(half, over) || (!Less(over, half) && (kept & 1) != 0)) ++kept;
  return RoundTo(negative, kept, false, exp + drop, 64);
}

}  // namespace

// The exact sum, then rounded: both significands on the smaller value's scale, where neither
// loses a bit. Beyond 65 places apart the smaller is under a quarter of the larger's last place
// and the sum rounds to the larger.
Extended Add(Extended a, Extended b) {
  if (b.mant == 0) return a;
  if (a.mant == 0) return b;
  if (a.exp - b.exp > 65) return a;
  if (b.exp - a.exp > 65) return b;
  const int least = std::min(a.exp, b.exp);
  const Exact x = Shifted(a.mant, a.exp - least);
  const Exact y = Shifted(b.mant, b.exp - least);
  if (a.negative == b.negative) return Nearest(a.negative, Plus(x, y), least);
  if (Less(x, y)) return Nearest(b.negative, Minus(y, x), least);
  if (Less(y, x)) return Nearest(a.negative, Minus(x, y), least);
  return {};  // x - x is +0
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
