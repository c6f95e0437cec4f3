#include "console/number_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "console/decimal_text.h"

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
// A double holds every single exactly, and ScientificDecimal gives the correctly rounded decimal
// of that exact value (ties to even); one scaling in the 80-bit format is not enough below 0.01.
void AppendSignificant(std::string& text, double magnitude) {
  constexpr int kDigitsAfterPoint = 15;
  // d.ddddddddddddddde+dd, the exponent of two digits or three
  const std::string scientific = ScientificDecimal(magnitude, kDigitsAfterPoint);
  const std::size_t exponent_at = scientific.find('e');
  std::string digits(1, scientific[0]);
  digits += scientific.substr(2, exponent_at - 2);         // the digits after the point
  const char exponent_sign = scientific[exponent_at + 1];  // always written, '+' or '-'
  int exponent_magnitude = 0;
  std::from_chars(scientific.data() + exponent_at + 2, scientific.data() + scientific.size(),
                  exponent_magnitude);
  // P: 10^P <= magnitude < 10^(P+1).
  const int power = exponent_sign == '-' ? -exponent_magnitude : exponent_magnitude;

  if (power >= -1 && power <= 15) {
    const auto whole_digits = static_cast<std::size_t>(power + 1);
    text += std::string_view(digits).substr(0, whole_digits);
    AppendFraction(text, std::string_view(digits).substr(whole_digits));
    return;
  }
  text += digits[0];
  AppendFraction(text, std::string_view(digits).substr(1));
  // E+ddd: the exponent's magnitude in three digits.
  const std::string exponent_digits = std::to_string(exponent_magnitude);
  text += 'E';
  text += exponent_sign;
  text.append(3 - exponent_digits.size(), '0');
  text += exponent_digits;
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
