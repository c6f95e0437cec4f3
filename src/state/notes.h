// Notes: what the program tells about its numbers beside the screens, one line of text each.
// A note never changes a screen, the transcript or an exit status.
#pragma once

#include <string>
#include <string_view>

namespace zorvant {

// Where a note goes as it arises: standard error, or the page's list of notes.
class NoteListener {
 public:
  virtual ~NoteListener() = default;
  virtual void Note(std::string_view text) = 0;
};

// A note as a message of standard error (its writer puts the program's name before it).
inline std::string NoteLine(std::string_view text) {
  return "note: " + std::string(text);
}

// A note as a comment line of the samples file.
inline std::string NoteComment(std::string_view text) {
  return "# note: " + std::string(text) + "\n";
}

}  // namespace zorvant
