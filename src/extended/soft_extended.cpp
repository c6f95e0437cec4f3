/*
 * Converts between SoftExtended and the platform's long double, working through frexp and ldexp
 * rather than its bit layout, so the code does not depend on which format long double has.
 */
#include "extended/soft_extended.h"

#include <cmath>
#include <limits>

namespace zorvant {

SoftExtended::SoftExtended(long double value) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) {
    *this = Signed(negative, kExponentMask, kIntegerBit | kQuietBit);
  } else if (std::isinf(value)) {
    *this = Infinity(negative);
  } else if (value == 0) {
    *this = Zero(negative);
  } else {
    // |value| = fraction * 2^exponent with fraction in [0.5, 1): its leading 128 bits are two
    // exact integer pieces, and anything left below them only decides a tie.
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    // For 1.0, frexp gives 0.5 and exponent 1, so `high` is 2^63 and `low` is 0; Round then gets
    // 2^127 at scale -127, which is 1 again.
    const long double high_part = std::ldexp(fraction, 64);
    const auto high = static_cast<uint64_t>(high_part);
    const long double low_part = std::ldexp(high_part - static_cast<long double>(high), 64);
    const auto low = static_cast<uint64_t>(low_part);
    const bool inexact = low_part != static_cast<long double>(low);
    *this = Round(negative, Wide{high} << 64 | low, inexact, exponent - 128);
  }
}

SoftExtended::operator long double() const {
  long double magnitude = 0;
  if (IsNaN()) {
    // Only the sign of a NaN survives; its payload is dropped.
    magnitude = std::numeric_limits<long double>::quiet_NaN();
  } else if (IsInfinity()) {
    magnitude = std::numeric_limits<long double>::infinity();
  } else {
    magnitude = std::ldexp(static_cast<long double>(significand_), Scale());
  }
  return Negative() ? -magnitude : magnitude;
}

}  // namespace zorvant
