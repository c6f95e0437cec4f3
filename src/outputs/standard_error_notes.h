// The notes on standard error, each "zorvant: note: TEXT" through the one writer: written as
// they arise, or held until the program has ended where standard error is the terminal that
// shows the picture (a line written there would be drawn over it); none when quiet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/notes.h"

namespace zorvant {

class StandardErrorNotes : public NoteListener {
 public:
  enum class Mode : uint8_t { kAsTheyArise, kHeld, kQuiet };
  explicit StandardErrorNotes(Mode mode) : mode_(mode) {}

  void Note(std::string_view text) override;
  // The held notes, in the order they arose, once the terminal is restored.
  void WriteHeld();

 private:
  Mode mode_;
  std::vector<std::string> held_;
};

}  // namespace zorvant
