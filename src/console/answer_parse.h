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

// Takes a number at the read position: a decimal or an & radix number, 0 when none is valid.
// A decimal is its mantissa times 10^p in the extended format, rounded once while |p| <= 27;
// beyond that the power of ten is itself rounded a few times. Moves the read position past the
// number and past blanks, tabs, line feeds and one comma.
Extended TakeNumber(AnswerLine& line);

// Takes a text at the read position: leading blanks dropped, a quoted text, or everything up to
// the first comma with trailing blanks kept.
std::string TakeText(AnswerLine& line);

// Exact equality: same length, same codes; no case folding, no trimming.
bool StringsEqual(std::string_view a, std::string_view b);

}  // namespace zorvant
