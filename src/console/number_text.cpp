#include "console/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zorvant {
namespace {

constexpr double kFirstExponentValue = 1e16;  // from here on a number is shown with an exponent

// The digits after the point, without the zeros at their end; empty when none is left.
std::string FractionText(std::string digits) {
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits.empty() ? digits : "." + digits;
}

// 16 significant digits of a finite, non-zero magnitude, laid out in fixed or exponent form.
// A double holds every single exactly, and its formatting is the correctly rounded decimal of
// that exact value (ties to even); one scaling in the 80-bit format is not enough below 0.01.
std::string SignificantText(double magnitude) {
  char formatted[32];  // d.ddddddddddddddde+ddd
  std::snprintf(formatted, sizeof formatted, "%.15e", magnitude);
  const std::string digits = std::string(1, formatted[0]) + std::string(formatted + 2, 15);
  const int power = std::atoi(formatted + 18);  // P: 10^P <= magnitude < 10^(P+1)

  if (power >= -1 && power <= 15) {
    return digits.substr(0, power + 1) + FractionText(digits.substr(power + 1));
  }
  char exponent[16];  // E+ddd
  std::snprintf(exponent, sizeof exponent, "E%c%03d", power < 0 ? '-' : '+', std::abs(power));
  return digits.substr(0, 1) + FractionText(digits.substr(1)) + exponent;
}

}  // namespace

std::string NumberText(float value) {
  const double exact = value;
  if (exact == 0) return " 0 ";  // negative zero too
  const std::string sign = std::signbit(exact) ? "-" : " ";
  const double magnitude = std::fabs(exact);
  // Unreachable: the store that made such a value has already stopped the program.
  if (!std::isfinite(magnitude)) return sign + (std::isnan(magnitude) ? "NAN " : "INF ");

  if (magnitude < kFirstExponentValue && magnitude == std::floor(magnitude)) {
    return sign + std::to_string(static_cast<uint64_t>(magnitude)) + " ";
  }
  return sign + SignificantText(magnitude) + " ";
}

std::string NumberText(int32_t value) {
  const int64_t wide = value;  // -2^31 has no 32-bit magnitude
  return (wide < 0 ? "-" : " ") + std::to_string(wide < 0 ? -wide : wide) + " ";
}

}  // namespace zorvant
