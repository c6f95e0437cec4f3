// The transcript: the screen written as plain UTF-8 lines in reading order. Rows pushed off the
// top by a scroll are written as they leave; every clear and the end first write the 25 rows.
#pragma once

#include <cstdio>

#include "console/display.h"

namespace zorvant {

class TranscriptDisplay : public Display {
 public:
  explicit TranscriptDisplay(std::FILE* out);
  void BeforeScroll(const Screen& screen) override;
  void BeforeClear(const Screen& screen) override;
  void Show(const Screen& screen, bool cursor_visible) override;
  void Finish(const Screen& screen) override;

 private:
  std::FILE* out_;
};

}  // namespace zorvant
