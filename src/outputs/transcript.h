// The transcript: the screen written as plain UTF-8 lines in reading order. Rows pushed off the
// top by a scroll are written as they leave; every clear and the end first write the 25 rows.
#pragma once

#include <string>

#include "outputs/checked_file.h"
#include "screen/display.h"

namespace zorvant {

// The message of a transcript that cannot be written to standard output, for the system's
// `error`.
std::string TranscriptUnwritable(int error);

class TranscriptDisplay : public Display {
 public:
  // Each write to `fd` is checked: the first that fails throws OutputFailed, with
  // TranscriptUnwritable's message.
  explicit TranscriptDisplay(int fd);
  void BeforeScroll(const Screen& screen) override;
  void BeforeClear(const Screen& screen) override;
  void Show(const Screen& screen, bool cursor_visible) override;
  void Finish(const Screen& screen) override;

 private:
  CheckedFile out_;
};

}  // namespace zorvant
