// Turning an answer line into numbers and texts, and storing typed numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "extended/extended.h"
#include "state/fault.h"

namespace zorvant {

// The line the user typed (at most 255 single-byte codes) and the read position in it.
struct AnswerLine {
  std::string text;
  std::size_t position = 0;
};

// How the reader took a number: as written, or 0 by one of its rules (the first that applied).
enum class NumberReading : std::uint8_t {
  kAsWritten,              // at least one mantissa digit and no rule below
  kNoDigit,                // nothing that starts a number: "", "-", ".", "&H", "x"
  kTooManyDigits,          // more than 18 mantissa digits, leading zeros and decimals counted
  kExponentWithoutDigits,  // an exponent letter with no digit after it: "5e", "5e-"
  kPowerOutOfRange,        // the exponent less the digits after the point beyond 306: "1e307"
  kRadixTooLarge,          // an & radix number above 65535: "&H10000"
};

struct TakenNumber {
  Extended value = 0;
  NumberReading reading = NumberReading::kNoDigit;
  std::size_t start = 0;  // where the number's characters begin (after leading spacing)
  std::size_t end = 0;    // just past the characters the reader looked at for it
};

// Takes a number at the read position: a decimal or an & radix number, 0 when none is valid.
// A decimal is its mantissa times 10^p in the extended format, rounded once while |p| <= 27;
// beyond that the power of ten is itself rounded a few times. Moves the read position past the
// number and past blanks, tabs, line feeds and one comma, and tells how the number was read.
TakenNumber TakeNumberTold(AnswerLine& line);

// The value alone.
Extended TakeNumber(AnswerLine& line);

// Takes a text at the read position: leading blanks dropped, a quoted text, or everything up to
// the first comma with trailing blanks kept.
std::string TakeText(AnswerLine& line);

// Exact equality: same length, same codes; no case folding, no trimming.
bool StringsEqual(std::string_view a, std::string_view b);

}  // namespace zorvant
