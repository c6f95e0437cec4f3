#include "formula/formula_tokens.h"

namespace zorvant {

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Every character before a token is one the reader took, all ASCII, so the column of a byte
// is its place among the characters too.
int ColumnOf(std::size_t position) {
  return static_cast<int>(position) + 1;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// At least one digit at `i`, or the refusal there.
std::size_t Digits(std::string_view text, std::size_t i) {
  if (i >= text.size() || !IsDigit(text[i])) throw RefusedAt("digit expected", ColumnOf(i));
  return SkipDigits(text, i);
}

// digits ["." [digits]] | "." digits, then (E | e) [+ | -] digits: after a number an E always
// begins its exponent.
std::size_t NumberEnd(std::string_view text, std::size_t i) {
  if (text[i] == '.') {
    i = Digits(text, i + 1);
  } else {
    i = SkipDigits(text, i);
    if (i < text.size() && text[i] == '.') i = SkipDigits(text, i + 1);
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    i = Digits(text, i);
  }
  return i;
}
}  // namespace

ReadingStopped RefusedAt(std::string_view what, int column) {
  return {std::string(what) + " at column " + std::to_string(column)};
}

Token NextToken(std::string_view text, std::size_t& position) {
  while (position < text.size() && IsBlank(text[position])) ++position;
  const std::size_t start = position;
  const int column = ColumnOf(start);
  if (start == text.size()) return {TokenKind::kEnd, {}, column};
  const char c = text[start];
  if (IsDigit(c) || c == '.') {
    position = NumberEnd(text, start);
    return {TokenKind::kNumber, text.substr(start, position - start), column};
  }
  if (IsLetter(c)) {
    ++position;
    while (position < text.size() && (IsLetter(text[position]) || IsDigit(text[position]))) {
      ++position;
    }
    return {TokenKind::kName, text.substr(start, position - start), column};
  }
  TokenKind kind = TokenKind::kEnd;
  switch (c) {
    case '+':
      kind = TokenKind::kPlus;
      break;
    case '-':
      kind = TokenKind::kMinus;
      break;
    case '*':
      kind = TokenKind::kTimes;
      break;
    case '/':
      kind = TokenKind::kDivide;
      break;
    case '^':
      kind = TokenKind::kCaret;
      break;
    case '(':
      kind = TokenKind::kOpen;
      break;
    case ')':
      kind = TokenKind::kClose;
      break;
    case ',':
      kind = TokenKind::kComma;
      break;
    default:
      throw RefusedAt("unexpected character", column);
  }
  ++position;
  return {kind, {}, column};
}

}  // namespace zorvant
