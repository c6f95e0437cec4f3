// The real terminal: raw mode, the picture of the screen model drawn incrementally, the keys.
#pragma once

#include <memory>

#include "screen/display.h"
#include "terminal/key_source.h"
#include "terminal/notices.h"

namespace zorvant {

class Terminal {
 public:
  // Takes the terminal on `picture_fd` for the picture and, when `keys_fd` is not -1, the same
  // terminal's keys in raw mode. Its size is looked at beforehand (TerminalGuard::SizeRefusal).
  static std::unique_ptr<Terminal> Open(int keys_fd, int picture_fd);
  virtual ~Terminal() = default;

  virtual Display& display() = 0;
  virtual StreamKeySource& keys() = 0;  // only when opened with keys
  // What a key source from elsewhere (a pipe) passes on: suspend, resume, change of size.
  virtual TerminalEvents& events() = 0;
  // Puts every mode it changed back and leaves the cursor on a row of its own for the shell;
  // the destructor does it too.
  virtual void Restore() = 0;
};

}  // namespace zorvant
