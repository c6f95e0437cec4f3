// How a run ended, and what standard error is told of it: written once for every front end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/ending.h"

namespace zorvant {

struct RunEnd {
  Ending ending = kNormalEnd;
  // The messages of the keys and the outputs that failed, in the order they failed.
  std::vector<std::string> failures;
  // The row the screen shows when an error stop ended the run, and its cause in words.
  std::optional<std::string> error_row;
  std::optional<std::string> error_cause;
};

// The lines for standard error once the terminal is restored: every failure; the error stop's
// row, so that a script that checks the status can say why, unless it is already in sight on
// the terminal that is standard error; the note of its cause, unless the notes are `quiet`; and
// "input ended" when the keys ran out. The writer of standard error puts the program's name
// before each.
std::vector<std::string> EndMessages(const RunEnd& end, bool error_row_in_sight, bool quiet);

}  // namespace zorvant
