// Keys from a terminal in raw mode: the bytes it sends, decoded, with the signals that arrive
// while the program waits acted on.
#pragma once

#include <chrono>

#include "console/keys.h"
#include "terminal/key_decoder.h"

namespace zorvant {

// What the signals ask of the terminal while the program waits for a key.
class TerminalEvents {
 public:
  virtual ~TerminalEvents() = default;
  // Ctrl-Z: restore the terminal, stop, and on resume take it back and redraw.
  virtual void Suspend() = 0;
  // Continued after a stop the program did not ask for: take the terminal back and redraw.
  virtual void Resume() = 0;
  // The window changed size: draw the whole picture again.
  virtual void Redraw() = 0;
};

class TerminalKeySource : public KeySource {
 public:
  TerminalKeySource(int fd, TerminalEvents& events);
  // Waits for the next key. Throws ProgramInterrupted when a terminating signal arrived;
  // returns kEndOfInputKey once the terminal has ended and every key was taken.
  Key NextKey() override;

 private:
  void ActOnSignals();
  // Waits for bytes, a signal or the decoder's timeout, and feeds what came.
  void Wait();

  int fd_;
  TerminalEvents& events_;
  KeyDecoder decoder_{KeyDecoder::Source::kTerminal};
  bool ended_ = false;
};

}  // namespace zorvant
