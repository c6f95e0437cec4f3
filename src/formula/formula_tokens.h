// The tokens of a formula: numbers, names, the operators + - * / ^, parentheses and commas,
// separated by any number of blanks (space and tab).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorvant {

enum class TokenKind : uint8_t {
  kNumber,
  kName,
  kPlus,
  kMinus,
  kTimes,
  kDivide,
  kCaret,
  kOpen,
  kClose,
  kComma,
  kEnd,
};

struct Token {
  TokenKind kind;
  std::string_view text;  // of a number or a name
  int column;             // of its first character, from 1; the end's is one past the last
};

// Thrown where the reader meets what it cannot take, to stop reading there: the reason travels
// up to ReadFormula, which returns it as the formula's FormulaRefusal.
struct ReadingStopped {
  std::string reason;
};

// "... at column C".
ReadingStopped RefusedAt(std::string_view what, int column);

// The token that starts at or after `position` (blanks skipped), with `position` moved past it.
// Throws ReadingStopped for a character no token starts with and for a number that lacks a
// digit (".", "1e", ".5e+").
Token NextToken(std::string_view text, std::size_t& position);

}  // namespace zorvant
