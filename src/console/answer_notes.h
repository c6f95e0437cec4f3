// The notes of answers not taken as typed: a number whose text goes on with a digit after the
// number ends, or that the reader took as 0 by one of its rules; a text whose first letter names
// the way the answer was not taken.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/answer_parse.h"

namespace zorvant {

// A text question that chooses between two ways: only the exact answers choose the way that
// `letter` names; every other answer chooses the other way, `otherwise`.
struct TextChoice {
  std::string_view question;              // as a note names it: "at GRAPHIC PLOT"
  std::array<std::string_view, 2> exact;  // "Y" and "y"; an empty second when only one
  char letter;                            // the upper-case first letter of the exact answers
  std::string_view otherwise;             // "no"
  std::string_view rule;                  // "only Y or y draws the plot"
};

// True when `answer` chooses the way of the exact answers.
bool Chooses(const TextChoice& choice, std::string_view answer);

// "'yes' at GRAPHIC PLOT was taken as no: only Y or y draws the plot", or none when the answer
// was taken as its first letter names (or names neither way).
std::optional<std::string> TextNote(const TextChoice& choice, std::string_view answer);

// "B( 1 ) = '0,4' was read as 0: a number ends at the first character it does not take", or none
// when the number was read as written and `rest` (the line's text after it) holds no digit.
// A number read as 0 by a rule gets that rule's reason first.
std::optional<std::string> NumberNote(std::string_view name, std::string_view line,
                                      const TakenNumber& taken, std::string_view rest);

}  // namespace zorvant
