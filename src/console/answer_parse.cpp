#include "console/answer_parse.h"

#include <algorithm>
#include <array>

namespace zorvant {
namespace {

constexpr int kMostMantissaDigits = 18;   // 10^18 - 1 fits 63 bits: an exact integer
constexpr int kLargestPower = 306;        // |p| beyond this gives 0
constexpr int kExponentCeiling = 100000;  // keeps a long run of exponent digits from overflowing
constexpr unsigned kLargestPattern = 0xFFFF;

// 10^0 .. 10^27, each exact in the 64-bit significand (5^27 < 2^64).
constexpr int kLargestExactPower = 27;
constexpr std::array<Extended, kLargestExactPower + 1> kExactPowers = [] {
  std::array<Extended, kLargestExactPower + 1> powers{};
  Extended power = 1;
  for (Extended& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// The character at the read position; -1 past the end (a NUL in the line is a character).
int Peek(const AnswerLine& line) {
  if (line.position >= line.text.size()) return -1;
  return static_cast<unsigned char>(line.text[line.position]);
}

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}
bool IsSign(int c) {
  return c == '+' || c == '-';
}
bool IsExponentLetter(int c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}
int UpperCase(int c) {
  return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

void SkipSpacing(AnswerLine& line) {
  for (int c = Peek(line); c == ' ' || c == '\t' || c == '\n'; c = Peek(line)) ++line.position;
}

// Spacing, then one comma with the spacing after it.
void SkipSeparator(AnswerLine& line) {
  SkipSpacing(line);
  if (Peek(line) == ',') {
    ++line.position;
    SkipSpacing(line);
  }
}

// 10^|p| in the extended format: exact up to 10^27, beyond that built from exact factors with a
// few roundings (a relative error well below 10^-17).
Extended PowerOfTen(int magnitude) {
  Extended power = kExactPowers[magnitude % kLargestExactPower];
  for (int left = magnitude / kLargestExactPower; left > 0; --left) {
    power *= kExactPowers[kLargestExactPower];
  }
  return power;
}

// The exact mantissa integer times 10^p, with one rounding to the 64-bit significand when the
// power is exact.
Extended ScaleByPowerOfTen(uint64_t mantissa, int p) {
  const Extended whole = static_cast<Extended>(mantissa);
  return p >= 0 ? whole * PowerOfTen(p) : whole / PowerOfTen(-p);
}

struct Reading {
  Extended value = 0;
  NumberReading how = NumberReading::kAsWritten;
};

Reading ReadZero(NumberReading why) {
  return Reading{0, why};
}

// Exponent digits after the letter and its optional sign; false when there is no digit.
bool TakeExponent(AnswerLine& line, int& exponent) {
  const bool negative = Peek(line) == '-';
  if (IsSign(Peek(line))) ++line.position;
  if (!IsDigit(Peek(line))) return false;
  exponent = 0;
  for (int c = Peek(line); IsDigit(c); c = Peek(line)) {
    exponent = std::min(exponent * 10 + (c - '0'), kExponentCeiling);
    ++line.position;
  }
  if (negative) exponent = -exponent;
  return true;
}

// [sign] digits with at most one point [E|e|D|d [sign] digits]; 0 when it holds no valid number.
Reading TakeDecimalNumber(AnswerLine& line) {
  const bool negative = Peek(line) == '-';
  if (IsSign(Peek(line))) ++line.position;

  uint64_t mantissa = 0;
  int digit_count = 0;
  int digits_after_point = 0;
  bool point_seen = false;
  for (int c = Peek(line);; c = Peek(line)) {
    if (IsDigit(c)) {
      if (digit_count < kMostMantissaDigits) mantissa = mantissa * 10 + (c - '0');
      ++digit_count;
      if (point_seen) ++digits_after_point;
    } else if (c == '.' && !point_seen) {
      point_seen = true;
    } else {
      break;
    }
    ++line.position;
  }
  if (digit_count == 0) return ReadZero(NumberReading::kNoDigit);
  if (digit_count > kMostMantissaDigits) return ReadZero(NumberReading::kTooManyDigits);

  int exponent = 0;
  if (IsExponentLetter(Peek(line))) {
    ++line.position;
    if (!TakeExponent(line, exponent)) return ReadZero(NumberReading::kExponentWithoutDigits);
  }
  const int p = exponent - digits_after_point;
  if (p < -kLargestPower || p > kLargestPower) return ReadZero(NumberReading::kPowerOutOfRange);

  const Extended magnitude = ScaleByPowerOfTen(mantissa, p);
  return Reading{negative ? -magnitude : magnitude};
}

// The value of a digit in the radix, or -1 when it is not one of its digits.
int DigitValue(int c, int radix) {
  int value = -1;
  if (IsDigit(c)) value = c - '0';
  if (radix == 16 && UpperCase(c) >= 'A' && UpperCase(c) <= 'F') value = UpperCase(c) - 'A' + 10;
  return value < radix ? value : -1;
}

// &H hexadecimal, &O or &Q or a bare & octal, &B binary: an unsigned 16-bit pattern read as a
// signed integer; 0 with no digit or above 65535.
Reading TakeRadixNumber(AnswerLine& line) {
  ++line.position;  // the &
  const int letter = UpperCase(Peek(line));
  const bool has_letter = letter == 'H' || letter == 'O' || letter == 'Q' || letter == 'B';
  const int radix = letter == 'H' ? 16 : letter == 'B' ? 2 : 8;
  if (has_letter) ++line.position;

  unsigned pattern = 0;
  bool any_digit = false;
  bool too_large = false;
  for (int digit = DigitValue(Peek(line), radix); digit >= 0;
       digit = DigitValue(Peek(line), radix)) {
    any_digit = true;
    if (!too_large) pattern = pattern * radix + digit;
    too_large = too_large || pattern > kLargestPattern;
    ++line.position;
  }
  if (!any_digit) return ReadZero(NumberReading::kNoDigit);
  if (too_large) return ReadZero(NumberReading::kRadixTooLarge);
  const auto value = static_cast<int16_t>(static_cast<uint16_t>(pattern));
  return Reading{static_cast<Extended>(value)};
}

}  // namespace

TakenNumber TakeNumberTold(AnswerLine& line) {
  SkipSpacing(line);
  TakenNumber taken;
  taken.start = line.position;
  const Reading reading = Peek(line) == '&' ? TakeRadixNumber(line) : TakeDecimalNumber(line);
  taken.value = reading.value;
  taken.reading = reading.how;
  taken.end = line.position;
  SkipSeparator(line);
  return taken;
}

Extended TakeNumber(AnswerLine& line) {
  return TakeNumberTold(line).value;
}

std::string TakeText(AnswerLine& line) {
  SkipSpacing(line);
  std::string item;
  if (Peek(line) == '"') {
    // Quoted: up to the closing mark or the end of the line; commas inside belong to it.
    const std::size_t start = line.position + 1;
    const std::size_t close = line.text.find('"', start);
    const std::size_t end = close == std::string::npos ? line.text.size() : close;
    item = line.text.substr(start, end - start);
    line.position = close == std::string::npos ? end : close + 1;
    SkipSpacing(line);
  } else if (line.position < line.text.size()) {
    // Up to the first comma; blanks inside and at the end belong to the item.
    const std::size_t comma = line.text.find(',', line.position);
    const std::size_t end = comma == std::string::npos ? line.text.size() : comma;
    item = line.text.substr(line.position, end - line.position);
    line.position = end;
  }
  if (Peek(line) == ',') ++line.position;
  return item;
}

bool StringsEqual(std::string_view a, std::string_view b) {
  return a == b;
}

}  // namespace zorvant
