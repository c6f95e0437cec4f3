/*
 * Routes each note by the mode set at construction: written now, queued for WriteHeld, or dropped.
 */
#include "outputs/standard_error_notes.h"

#include "outputs/standard_error.h"

namespace zorvant {

void StandardErrorNotes::Note(std::string_view text) {
  switch (mode_) {
    case Mode::kAsTheyArise:
      TellStandardError(NoteLine(text));
      return;
    case Mode::kHeld:
      held_.push_back(NoteLine(text));
      return;
    case Mode::kQuiet:
      return;
  }
}

void StandardErrorNotes::WriteHeld() {
  TellStandardError(held_);
  // Emptied so that a second call repeats nothing.
  held_.clear();
}

}  // namespace zorvant
