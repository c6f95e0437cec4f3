// Something that follows the screen model: the real terminal, or the transcript.
#pragma once

#include "screen/screen.h"

namespace zorvant {

class Display : public ScreenListener {
 public:
  // The program is about to wait for a key: show the screen as it stands now. The terminal's
  // cursor is shown at the model's cursor while `cursor_visible` holds.
  virtual void Show(const Screen& screen, bool cursor_visible) = 0;
  // The program ends (normally, with an error stop, with the input ended or by a signal).
  virtual void Finish(const Screen& screen) = 0;
};

}  // namespace zorvant
