#include "console/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#if !defined(ZORVANT_NO_FLOAT_TO_CHARS)
#include <charconv>
#endif

namespace zorvant {

#if !defined(ZORVANT_NO_FLOAT_TO_CHARS)
std::string ScientificDecimal(double value, int digits_after_point) {
  char text[64];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value,
                                                 std::chars_format::scientific, digits_after_point);
  return {text, end.ptr};
}

std::string ShortestDecimal(float value) {
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return {text, end.ptr};
}
#else
std::string ScientificDecimal(double value, int digits_after_point) {
  return printf_path::ScientificDecimal(value, digits_after_point);
}

std::string ShortestDecimal(float value) {
  return printf_path::ShortestDecimal(value);
}
#endif

namespace {
// digits times 10^exponent laid out as to_chars does: fixed or scientific, the shorter. Fixed
// text of a whole number ends in its own digits, not in zeros (as long, and nearer): `whole` is
// the value's exact integer text.
std::string Layout(uint64_t digits, int exponent, const std::string& whole) {
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  const std::string d = std::to_string(digits);
  const int count = static_cast<int>(d.size());
  const int power = exponent + count - 1;  // of the leading digit

  std::string scientific = d.substr(0, 1);
  if (count > 1) scientific += "." + d.substr(1);
  const std::string power_digits = std::to_string(std::abs(power));
  scientific += power < 0 ? "e-" : "e+";
  if (power_digits.size() < 2) scientific += '0';
  scientific += power_digits;

  std::string fixed;
  if (exponent > 0) {
    fixed = whole;
  } else if (exponent == 0) {
    fixed = d;
  } else if (power >= 0) {
    const auto whole = static_cast<std::size_t>(power + 1);
    fixed = d.substr(0, whole) + "." + d.substr(whole);
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + d;
  }
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

std::string DecimalLayout(uint64_t digits, int exponent) {
  for (; digits % 10 == 0; digits /= 10) ++exponent;
  const std::string whole =
      std::to_string(digits) + std::string(static_cast<std::size_t>(std::max(exponent, 0)), '0');
  return Layout(digits, exponent, whole);
}

namespace printf_path {
namespace {

// A float's exact decimal expansion has fewer than 120 significant digits.
constexpr int kExactDigits = 120;
constexpr int kMostFloatDigits = 9;  // enough for every float to read back

// `digits` (a decimal integer) times 10^exponent reads back to `value`.
bool ReadsBack(uint64_t digits, int exponent, float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(digits), exponent);
  return std::strtof(text, nullptr) == value;
}

}  // namespace

std::string ScientificDecimal(double value, int digits_after_point) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", digits_after_point, value);
  return text;
}

std::string ShortestDecimal(float value) {
  if (!std::isfinite(value) || value == 0) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
  }
  const std::string sign = std::signbit(value) ? "-" : "";
  const float magnitude = std::fabs(value);

  // The exact value as d.ddd...e±x: its leading digits, and those after them, tell the two
  // neighbours of each length and which is nearer.
  char exact[kExactDigits + 16];
  std::snprintf(exact, sizeof exact, "%.*e", kExactDigits, static_cast<double>(magnitude));
  const std::string_view text(exact);
  const std::size_t e_at = text.find('e');
  std::string digits(1, text[0]);
  digits += text.substr(2, e_at - 2);
  const int power = std::atoi(exact + e_at + 1);
  // Floats from 2^24 on are whole numbers; below it no shortest text ends in a zero it adds.
  const std::string whole =
      power >= 0 ? digits.substr(0, static_cast<std::size_t>(power) + 1) : std::string();

  for (int length = 1; length <= kMostFloatDigits; ++length) {
    uint64_t below = 0;
    for (int i = 0; i < length; ++i) below = below * 10 + static_cast<uint64_t>(digits[i] - '0');
    const std::string_view rest = std::string_view(digits).substr(static_cast<std::size_t>(length));
    const int exponent = power - (length - 1);
    const std::size_t nonzero = rest.find_first_not_of('0');
    if (nonzero == std::string_view::npos) return sign + Layout(below, exponent, whole);

    const bool below_reads_back = ReadsBack(below, exponent, magnitude);
    const bool above_reads_back = ReadsBack(below + 1, exponent, magnitude);
    if (!below_reads_back && !above_reads_back) continue;
    bool take_above = above_reads_back;
    if (below_reads_back && above_reads_back) {
      // The nearer one; exactly half way, the even one.
      const bool half = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
      take_above = half ? below % 2 != 0 : rest[0] >= '5';
    }
    return sign + Layout(take_above ? below + 1 : below, exponent, whole);
  }
  // Unreachable: nine digits always read back.
  return sign + ScientificDecimal(magnitude, kMostFloatDigits - 1);
}

}  // namespace printf_path
}  // namespace zorvant
