#include "formula/decimal_number.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "extended/soft_extended.h"
#include "formula/big_natural.h"

namespace zorvant {

namespace {
constexpr int kSignificandBits = 64;
constexpr int kMaxExponent = 16383;  // of the largest finite value's leading bit
constexpr int kLeastScale = -16445;  // of the smallest denormal's only bit
// Beyond these decimal magnitudes the value is too large or rounds to 0 whatever its digits:
// 10^4933 is above the largest value, 10^-4952 below half the smallest denormal. A short cut:
// the exact reading finds the same, but only once it has worked out the power of ten.
constexpr int kTooLargeDigits = 4934;
constexpr int kZeroDigits = -4951;
// A decimal exponent is read no further than this: far beyond both bounds, with room for any
// count of digits a command line can hold.
constexpr int64_t kExponentCap = 1'000'000'000;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A power of two of a double's normal range.
double PowerOfTwo(int exponent) {
  return BitCast<double>(static_cast<uint64_t>(exponent + 1023) << 52);
}

// significand * 2^scale, where the product is a value of the format: every step is exact.
Extended Scaled(uint64_t significand, int scale) {
  Extended value = significand;
  constexpr int kStride = 512;
  for (; scale > kStride; scale -= kStride) value = value * PowerOfTwo(kStride);
  for (; scale < -kStride; scale += kStride) value = value * PowerOfTwo(-kStride);
  return value * PowerOfTwo(scale);
}

// The exact value is `whole` * 2^scale, plus something less than 2^scale when `inexact`.
std::optional<Extended> Rounded(const BigNatural& whole, int scale, bool inexact) {
  const int leading = whole.BitLength() - 1 + scale;
  const int least = std::max(leading - (kSignificandBits - 1), kLeastScale);
  const int shift = least - scale;
  uint64_t significand = 0;
  int result_least = least;
  if (shift <= 0) {
    significand = whole.BitsFrom(0) << -shift;  // every bit kept: nothing to round
  } else {
    significand = whole.BitsFrom(shift);
    const bool half = whole.Bit(shift - 1);
    const bool rest = inexact || whole.AnyBitBelow(shift - 1);
    if (half && (rest || (significand & 1U) != 0)) {
      if (significand == UINT64_MAX) {
        significand = uint64_t{1} << 63;  // carried out of the 64 bits: 2^64 * 2^least
        ++result_least;
      } else {
        ++significand;
      }
    }
  }
  if (significand != 0) {
    const int top = std::bit_width(significand) - 1 + result_least;
    if (top > kMaxExponent) return std::nullopt;
  }
  return Scaled(significand, result_least);
}
}  // namespace

std::optional<Extended> DecimalNumber(std::string_view text) {
  // The digits from the first nonzero one, taken nine at a time.
  BigNatural digits;
  int64_t significant = 0;
  int64_t exponent = 0;  // of the last digit read
  uint32_t chunk = 0;
  uint32_t chunk_scale = 1;
  std::size_t i = 0;
  bool fraction = false;
  for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      fraction = true;
      continue;
    }
    if (fraction) --exponent;
    if (significant == 0 && text[i] == '0') continue;
    chunk = chunk * 10 + static_cast<uint32_t>(text[i] - '0');
    chunk_scale *= 10;
    ++significant;
    if (chunk_scale == 1'000'000'000) {
      digits.MultiplyAdd(chunk_scale, chunk);
      chunk = 0;
      chunk_scale = 1;
    }
  }
  if (chunk_scale > 1) digits.MultiplyAdd(chunk_scale, chunk);
  if (i < text.size()) {  // the exponent part
    ++i;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    int64_t written = 0;
    for (; i < text.size(); ++i) written = std::min(written * 10 + (text[i] - '0'), kExponentCap);
    exponent += negative ? -written : written;
  }
  if (digits.IsZero()) return Extended(0);
  // The value lies in [10^(magnitude - 1), 10^magnitude).
  const int64_t magnitude = significant + exponent;
  if (magnitude >= kTooLargeDigits) return std::nullopt;
  if (magnitude < kZeroDigits) return Extended(0);

  const int power = static_cast<int>(exponent);
  if (power >= 0) {
    digits.MultiplyByPowerOfTen(power);
    return Rounded(digits, 0, false);
  }
  // digits / 10^-power, with a rounding bit below the 64 kept: a numerator of at least 65 bits
  // more than the divisor gives a quotient of at least 65 bits; the remainder says the rest.
  BigNatural divisor(1);
  divisor.MultiplyByPowerOfTen(-power);
  const int scale = std::max(0, kSignificandBits + 1 + divisor.BitLength() - digits.BitLength());
  digits.ShiftLeft(scale);
  const Quotient q = Divide(digits, divisor);
  return Rounded(q.value, -scale, q.inexact);
}

}  // namespace zorvant
