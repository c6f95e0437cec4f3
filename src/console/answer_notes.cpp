#include "console/answer_notes.h"

#include <cmath>

#include "console/decimal_text.h"
#include "screen/glyphs.h"

namespace zorvant {

namespace {
int UpperCase(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// The answer as the screen shows it, in single quotes.
std::string Quoted(std::string_view answer) {
  std::string quoted = "'";
  for (const char c : answer) quoted += GlyphUtf8(static_cast<uint8_t>(c));
  return quoted + "'";
}

// Why the reader took the number as 0; empty when it took it as written.
std::string_view ZeroRule(NumberReading reading) {
  switch (reading) {
    case NumberReading::kAsWritten:
    case NumberReading::kNoDigit:
      return {};
    case NumberReading::kTooManyDigits:
      return "a number of more than 18 digits reads as 0";
    case NumberReading::kExponentWithoutDigits:
      return "an exponent letter without digits reads as 0";
    case NumberReading::kPowerOutOfRange:
      return "a power of ten beyond 10^306 or 10^-306 reads as 0";
    case NumberReading::kRadixTooLarge:
      return "an & number above 65535 reads as 0";
  }
  return {};
}

bool HoldsDigit(std::string_view text) {
  for (const char c : text) {
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}

// The value in the samples file's text; the number's own characters where it is too large for
// single precision (its store is then an error stop).
std::string ValueText(const TakenNumber& taken, std::string_view line) {
  const auto single = static_cast<float>(taken.value);
  if (std::isfinite(single)) return ShortestDecimal(single);
  return std::string(line.substr(taken.start, taken.end - taken.start));
}
}  // namespace

bool Chooses(const TextChoice& choice, std::string_view answer) {
  return answer == choice.exact[0] || (!choice.exact[1].empty() && answer == choice.exact[1]);
}

std::optional<std::string> TextNote(const TextChoice& choice, std::string_view answer) {
  if (answer.empty() || Chooses(choice, answer)) return std::nullopt;
  if (UpperCase(static_cast<unsigned char>(answer[0])) != choice.letter) return std::nullopt;
  return Quoted(answer) + " " + std::string(choice.question) + " was taken as " +
         std::string(choice.otherwise) + ": " + std::string(choice.rule);
}

std::optional<std::string> NumberNote(std::string_view name, std::string_view line,
                                      const TakenNumber& taken, std::string_view rest) {
  std::string reasons(ZeroRule(taken.reading));
  if (HoldsDigit(rest)) {
    if (!reasons.empty()) reasons += "; ";
    reasons += "a number ends at the first character it does not take";
  }
  if (reasons.empty()) return std::nullopt;
  return std::string(name) + " = " + Quoted(line) + " was read as " + ValueText(taken, line) +
         ": " + reasons;
}

}  // namespace zorvant
