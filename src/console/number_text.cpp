#include "console/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zorvant {
namespace {

constexpr double kFirstExponentValue = 1e16;  // from here on a number is shown with an exponent

// The digits after the point, without the zeros at their end; empty when none is left.
void AppendFraction(std::string& text, std::string_view digits) {
  digits = digits.substr(0, digits.find_last_not_of('0') + 1);
  if (digits.empty()) return;
  text += '.';
  text += digits;
}

// 16 significant digits of a finite, non-zero magnitude, laid out in fixed or exponent form.
// A double holds every single exactly, and its formatting is the correctly rounded decimal of
// that exact value (ties to even); one scaling in the 80-bit format is not enough below 0.01.
void AppendSignificant(std::string& text, double magnitude) {
  char formatted[32];  // d.ddddddddddddddde+ddd
  std::snprintf(formatted, sizeof formatted, "%.15e", magnitude);
  char digit_buffer[16];
  digit_buffer[0] = formatted[0];
  std::copy(formatted + 2, formatted + 17, digit_buffer + 1);
  const std::string_view digits(digit_buffer, sizeof digit_buffer);
  const int power = std::atoi(formatted + 18);  // P: 10^P <= magnitude < 10^(P+1)

  if (power >= -1 && power <= 15) {
    const auto whole_digits = static_cast<std::size_t>(power + 1);
    text += digits.substr(0, whole_digits);
    AppendFraction(text, digits.substr(whole_digits));
    return;
  }
  char exponent[16];  // E+ddd
  std::snprintf(exponent, sizeof exponent, "E%c%03d", power < 0 ? '-' : '+', std::abs(power));
  text += digits.substr(0, 1);
  AppendFraction(text, digits.substr(1));
  text += exponent;
}

}  // namespace

std::string NumberText(float value) {
  const double exact = value;
  if (exact == 0) return " 0 ";  // negative zero too
  std::string text(1, std::signbit(exact) ? '-' : ' ');
  const double magnitude = std::fabs(exact);
  if (!std::isfinite(magnitude)) {
    // Unreachable: the store that made such a value has already stopped the program.
    text += std::isnan(magnitude) ? "NAN" : "INF";
  } else if (magnitude < kFirstExponentValue && magnitude == std::floor(magnitude)) {
    text += std::to_string(static_cast<uint64_t>(magnitude));
  } else {
    AppendSignificant(text, magnitude);
  }
  text += ' ';
  return text;
}

std::string NumberText(int32_t value) {
  const int64_t wide = value;  // -2^31 has no 32-bit magnitude
  std::string text(1, wide < 0 ? '-' : ' ');
  text += std::to_string(wide < 0 ? -wide : wide);
  text += ' ';
  return text;
}

}  // namespace zorvant
