// The 80-bit extended format computed with integers, bit for bit as the x87 unit computes it:
// a sign, a 15-bit exponent (bias 16383) and a 64-bit significand with an explicit integer bit.
// +, -, * and / are rounded once, to nearest, ties to even, with gradual underflow into the
// denormals, overflow to infinity, and the x87 rules for not-a-number results (an invalid
// operation gives the negative quiet NaN with significand 0xC000000000000000; a NaN operand
// passes through quieted: of two, a quiet one before a signalling one, else the one with the
// larger significand, the positive one of two equal).
//
// Conversions from float, double and every integer type are exact; the conversion to float
// rounds like the hardware's store. Every encoding these operations make is canonical (the
// integer bit set exactly when the exponent is not 0).
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <utility>

namespace zorvant {

// std::bit_cast where the library has it; the compiler's builtin, the same operation, where it
// does not (the WebAssembly toolchain's library).
template <typename To, typename From>
constexpr To BitCast(const From& from) {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0
  // Implicit, like the hardware type's: each of these is exact.
  constexpr SoftExtended(float value);   // NOLINT(google-explicit-constructor)
  constexpr SoftExtended(double value);  // NOLINT(google-explicit-constructor)
  template <std::integral Integer>
  constexpr SoftExtended(Integer value);  // NOLINT(google-explicit-constructor)
  // Whatever format long double has here, rounded to nearest, ties to even.
  explicit SoftExtended(long double value);

  static constexpr SoftExtended FromBits(uint16_t sign_exponent, uint64_t significand) {
    SoftExtended x;
    x.sign_exponent_ = sign_exponent;
    x.significand_ = significand;
    return x;
  }
  constexpr uint16_t SignExponent() const { return sign_exponent_; }
  constexpr uint64_t Significand() const { return significand_; }

  // Rounded to nearest, ties to even, to a float, a denormal one or zero; infinity beyond.
  explicit constexpr operator float() const;
  // Exact where long double has at least the extended format's precision and range (x86-64,
  // and the quad formats of other machines): for judging results by the library.
  explicit operator long double() const;
  // Toward zero, like a cast; for values that fit.
  explicit constexpr operator int16_t() const;

  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return FromBits(a.sign_exponent_ ^ kSignBit, a.significand_);
  }
  friend constexpr SoftExtended Abs(SoftExtended a) {
    return FromBits(a.sign_exponent_ & kExponentMask, a.significand_);
  }
  friend constexpr SoftExtended Floor(SoftExtended a);

  constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // Unordered when either is a NaN; +0 and -0 are equal.
  friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }

  constexpr bool IsNaN() const {
    return Exponent() == kExponentMask && significand_ != kIntegerBit;
  }

 private:
  __extension__ typedef unsigned __int128 Wide;

  static constexpr uint16_t kSignBit = 0x8000;
  static constexpr uint16_t kExponentMask = 0x7FFF;  // all ones: infinity or NaN
  static constexpr int kBias = 16383;
  static constexpr int kSignificandBits = 64;
  static constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
  static constexpr uint64_t kQuietBit = uint64_t{1} << 62;
  // The scale of the significand's last bit at exponent 1, which denormals share.
  static constexpr int kLeastScale = 1 - kBias - (kSignificandBits - 1);

  constexpr bool Negative() const { return (sign_exponent_ & kSignBit) != 0; }
  constexpr int Exponent() const { return sign_exponent_ & kExponentMask; }
  constexpr bool IsZero() const { return Exponent() == 0 && significand_ == 0; }
  constexpr bool IsInfinity() const {
    return Exponent() == kExponentMask && significand_ == kIntegerBit;
  }
  // The value is significand * 2^Scale().
  constexpr int Scale() const {
    return Exponent() == 0 ? kLeastScale : kLeastScale - 1 + Exponent();
  }
  // Magnitudes order as (exponent, significand) pairs, denormals included.
  constexpr bool LargerMagnitude(SoftExtended b) const {
    return Exponent() != b.Exponent() ? Exponent() > b.Exponent() : significand_ > b.significand_;
  }

  static constexpr SoftExtended Signed(bool negative, int exponent, uint64_t significand) {
    return FromBits(static_cast<uint16_t>((negative ? kSignBit : 0) | exponent), significand);
  }
  static constexpr SoftExtended Zero(bool negative) { return Signed(negative, 0, 0); }
  static constexpr SoftExtended Infinity(bool negative) {
    return Signed(negative, kExponentMask, kIntegerBit);
  }
  // What an invalid operation gives.
  static constexpr SoftExtended DefaultNaN() {
    return Signed(true, kExponentMask, kIntegerBit | kQuietBit);
  }
  // A NaN operand comes out quieted; of two, the one with the larger significand.
  static constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b);

  static constexpr int LeadingZeros(Wide v) {
    const auto high = static_cast<uint64_t>(v >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(v));
  }

  // A value rounded to a binary format's precision: its significand's bits (below the top one of
  // the precision for a denormal or zero) and its biased exponent.
  template <typename Kept>
  struct RoundedBits {
    Kept kept;
    int exponent;
  };

  // Rounds `m`, whose top bit is set, to kPrecision bits, to nearest with ties to even; `sticky`
  // stands for set bits below the last of `m`. `exponent` is the biased exponent of m's top bit;
  // below 1 the last bit stays at the scale of exponent 1 (gradual underflow), and below half the
  // smallest denormal the value rounds to zero. A carry into a new top bit raises the exponent.
  template <typename Kept, int kPrecision, typename Bits>
  [[gnu::always_inline]] static constexpr RoundedBits<Kept> RoundToNearestEven(Bits m, bool sticky,
                                                                               int exponent) {
    constexpr int kWidth = static_cast<int>(sizeof(Bits)) * 8;
    int dropped = kWidth - kPrecision;
    if (exponent < 1) {
      dropped += 1 - exponent;
      exponent = 1;
    }
    Kept kept = 0;
    bool up = false;
    if (dropped <= kWidth) {
      const Bits rest = dropped == kWidth ? m : m & ((Bits{1} << dropped) - 1);
      const Bits half = Bits{1} << (dropped - 1);
      kept = dropped == kWidth ? 0 : static_cast<Kept>(m >> dropped);
      up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    }
    if (up) {
      ++kept;
      bool carried = false;
      if constexpr (kPrecision == static_cast<int>(sizeof(Kept)) * 8) {
        carried = kept == 0;  // out of Kept itself
      } else {
        carried = kept == static_cast<Kept>(Kept{1} << kPrecision);
      }
      if (carried) {
        kept = static_cast<Kept>(Kept{1} << (kPrecision - 1));
        ++exponent;
      }
    }
    return {kept, exponent};
  }

  // The extended value nearest to (-1)^negative * (m + f) * 2^scale, where f lies in (0, 1) when
  // `inexact` and is 0 otherwise.
  static constexpr SoftExtended Round(bool negative, Wide m, bool inexact, int scale);
  // An IEEE binary value's fields, exactly.
  static constexpr SoftExtended FromBinary(bool negative, int exponent, uint64_t fraction,
                                           int fraction_bits, int bias, int max_exponent);

  uint16_t sign_exponent_ = 0;
  uint64_t significand_ = 0;
};

constexpr SoftExtended SoftExtended::Round(bool negative, Wide m, bool inexact, int scale) {
  if (m == 0) return Zero(negative);  // not reached: every caller hands over a value
  const int shift = LeadingZeros(m);
  m <<= shift;  // the leading bit at 127: the value lies in [2^(scale + 127), 2^(scale + 128))
  scale -= shift;
  const auto [kept, exponent] =
      RoundToNearestEven<uint64_t, kSignificandBits>(m, inexact, scale + 127 + kBias);
  if (kept < kIntegerBit) return Signed(negative, 0, kept);  // a denormal or zero
  if (exponent >= kExponentMask) return Infinity(negative);
  return Signed(negative, exponent, kept);
}

constexpr SoftExtended SoftExtended::FromBinary(bool negative, int exponent, uint64_t fraction,
                                                int fraction_bits, int bias, int max_exponent) {
  const int payload_shift = kSignificandBits - 1 - fraction_bits;
  if (exponent == max_exponent) {
    if (fraction == 0) return Infinity(negative);
    return Signed(negative, kExponentMask, kIntegerBit | kQuietBit | (fraction << payload_shift));
  }
  if (exponent == 0) {
    if (fraction == 0) return Zero(negative);
    const int shift =
        std::countl_zero(fraction);  // a denormal of the narrower format is normal here
    return Signed(negative, kBias + 1 - bias - (shift - payload_shift), fraction << shift);
  }
  return Signed(negative, exponent - bias + kBias, kIntegerBit | (fraction << payload_shift));
}

constexpr SoftExtended::SoftExtended(float value) {
  const auto bits = BitCast<uint32_t>(value);
  *this = FromBinary((bits >> 31) != 0, static_cast<int>((bits >> 23) & 0xFF), bits & 0x7FFFFF, 23,
                     127, 0xFF);
}

constexpr SoftExtended::SoftExtended(double value) {
  const auto bits = BitCast<uint64_t>(value);
  *this = FromBinary((bits >> 63) != 0, static_cast<int>((bits >> 52) & 0x7FF),
                     bits & ((uint64_t{1} << 52) - 1), 52, 1023, 0x7FF);
}

template <std::integral Integer>
constexpr SoftExtended::SoftExtended(Integer value) {
  if (value == 0) return;
  const bool negative = value < 0;
  // The magnitude in unsigned arithmetic, where the most negative value has one too.
  const auto wide = static_cast<uint64_t>(value);
  const uint64_t magnitude = negative ? uint64_t{0} - wide : wide;
  const int shift = std::countl_zero(magnitude);
  *this = Signed(negative, kBias + kSignificandBits - 1 - shift, magnitude << shift);
}

constexpr SoftExtended::operator float() const {
  const uint32_t sign = Negative() ? uint32_t{1} << 31 : 0;
  constexpr uint32_t kFloatInfinity = 0x7F800000;
  if (Exponent() == kExponentMask) {
    if (IsInfinity()) return BitCast<float>(sign | kFloatInfinity);
    // The payload's leading 23 bits, quieted.
    const auto payload = static_cast<uint32_t>((significand_ >> 40) & 0x7FFFFF);
    return BitCast<float>(sign | kFloatInfinity | 0x400000 | payload);
  }
  if (significand_ == 0) return BitCast<float>(sign);
  const int shift = std::countl_zero(significand_);
  const uint64_t m = significand_ << shift;  // the value lies in [2^top, 2^(top + 1))
  const int top = Scale() - shift + 63;
  const auto [kept, exponent] = RoundToNearestEven<uint32_t, 24>(m, false, top + 127);
  if (kept < (uint32_t{1} << 23)) return BitCast<float>(sign | kept);
  if (exponent >= 0xFF) return BitCast<float>(sign | kFloatInfinity);
  return BitCast<float>(sign | static_cast<uint32_t>(exponent) << 23 | (kept & 0x7FFFFF));
}

constexpr SoftExtended::operator int16_t() const {
  const int whole_bits = Exponent() - kBias + 1;  // bits above the point
  if (whole_bits <= 0 || whole_bits > 31) return 0;
  const auto magnitude = static_cast<int32_t>(significand_ >> (kSignificandBits - whole_bits));
  return static_cast<int16_t>(Negative() ? -magnitude : magnitude);
}

constexpr SoftExtended SoftExtended::PropagateNaN(SoftExtended a, SoftExtended b) {
  SoftExtended chosen = a;
  if (!a.IsNaN()) {
    chosen = b;
  } else if (b.IsNaN()) {
    const bool a_quiet = (a.significand_ & kQuietBit) != 0;
    const bool b_quiet = (b.significand_ & kQuietBit) != 0;
    // A quiet NaN wins over a signalling one; between two of a kind the larger significand, and
    // the positive one of two equal significands.
    const bool b_larger =
        b.significand_ != a.significand_ ? b.significand_ > a.significand_ : !b.Negative();
    if (a_quiet != b_quiet ? b_quiet : b_larger) chosen = b;
  }
  chosen.significand_ |= kQuietBit;
  return chosen;
}

constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
  using Wide = SoftExtended::Wide;
  if (a.IsNaN() || b.IsNaN()) return SoftExtended::PropagateNaN(a, b);
  if (a.IsInfinity()) {
    return b.IsInfinity() && a.Negative() != b.Negative() ? SoftExtended::DefaultNaN() : a;
  }
  if (b.IsInfinity()) return b;
  if (b.IsZero()) {
    return a.IsZero() ? SoftExtended::Zero(a.Negative() && b.Negative()) : a;
  }
  if (a.IsZero()) return b;
  if (b.LargerMagnitude(a)) std::swap(a, b);  // |a| >= |b|

  // Both on a's scale with 63 guard bits, which leaves room for a carry; what falls off b is kept
  // as `inexact`.
  const int distance = a.Scale() - b.Scale();
  const Wide big = Wide{a.significand_} << 63;
  const Wide small_exact = Wide{b.significand_} << 63;
  Wide small = 0;
  bool inexact = true;
  if (distance < 128) {
    small = small_exact >> distance;
    inexact = (small << distance) != small_exact;
  }
  // A lost remainder lies in (0, 1) of the last guard bit: take one more off and keep it as
  // `inexact`, so that the true difference lies in (difference, difference + 1).
  const Wide result = a.Negative() == b.Negative() ? big + small : big - small - (inexact ? 1 : 0);
  if (result == 0 && !inexact) return SoftExtended::Zero(false);  // x - x is +0
  return SoftExtended::Round(a.Negative(), result, inexact, a.Scale() - 63);
}

constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
  // A NaN passes through with its own sign, so it is not negated first.
  if (a.IsNaN() || b.IsNaN()) return SoftExtended::PropagateNaN(a, b);
  return a + -b;
}

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
  using Wide = SoftExtended::Wide;
  if (a.IsNaN() || b.IsNaN()) return SoftExtended::PropagateNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (a.IsInfinity() || b.IsInfinity()) {
    return a.IsZero() || b.IsZero() ? SoftExtended::DefaultNaN() : SoftExtended::Infinity(negative);
  }
  if (a.IsZero() || b.IsZero()) return SoftExtended::Zero(negative);
  return SoftExtended::Round(negative, Wide{a.significand_} * b.significand_, false,
                             a.Scale() + b.Scale());
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
  using Wide = SoftExtended::Wide;
  if (a.IsNaN() || b.IsNaN()) return SoftExtended::PropagateNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (a.IsInfinity()) {
    return b.IsInfinity() ? SoftExtended::DefaultNaN() : SoftExtended::Infinity(negative);
  }
  if (b.IsInfinity()) return SoftExtended::Zero(negative);
  if (b.IsZero()) return a.IsZero() ? SoftExtended::DefaultNaN() : SoftExtended::Infinity(negative);
  if (a.IsZero()) return SoftExtended::Zero(negative);

  // Both significands with their leading bit at 63, so the quotient has 64 or 65 bits; two more
  // bits and the remainder decide the rounding.
  const int shift_a = std::countl_zero(a.significand_);
  const int shift_b = std::countl_zero(b.significand_);
  const uint64_t divisor = b.significand_ << shift_b;
  const Wide dividend = Wide{a.significand_ << shift_a} << 64;
  Wide quotient = dividend / divisor;
  Wide remainder = dividend % divisor;
  for (int bit = 0; bit < 2; ++bit) {
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
  }
  return SoftExtended::Round(negative, quotient, remainder != 0,
                             (a.Scale() - shift_a) - (b.Scale() - shift_b) - 66);
}

constexpr SoftExtended Floor(SoftExtended a) {
  if (a.IsNaN()) return SoftExtended::PropagateNaN(a, a);
  const int whole_bits = a.Exponent() - SoftExtended::kBias + 1;             // bits above the point
  if (a.IsZero() || whole_bits >= SoftExtended::kSignificandBits) return a;  // infinity too
  if (whole_bits <= 0) return a.Negative() ? SoftExtended(-1) : SoftExtended::Zero(false);
  const uint64_t fraction = (uint64_t{1} << (SoftExtended::kSignificandBits - whole_bits)) - 1;
  if ((a.significand_ & fraction) == 0) return a;
  const SoftExtended truncated =
      SoftExtended::FromBits(a.sign_exponent_, a.significand_ & ~fraction);
  return a.Negative() ? truncated - 1 : truncated;
}

constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
  if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
  if (a.Negative() != b.Negative()) {
    return a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  if (a.sign_exponent_ == b.sign_exponent_ && a.significand_ == b.significand_) {
    return std::partial_ordering::equivalent;
  }
  // Of two with one sign, the larger magnitude is the larger value unless both are negative.
  return a.LargerMagnitude(b) != a.Negative() ? std::partial_ordering::greater
                                              : std::partial_ordering::less;
}

}  // namespace zorvant
