// Keys from a terminal in raw mode: the bytes it sends, decoded, with the notices that arrive
// while the program waits acted on.
#pragma once

#include "codec/key_decoder.h"
#include "console/keys.h"
#include "terminal/notices.h"

namespace zorvant {

class TerminalKeySource : public KeySource {
 public:
  TerminalKeySource(int fd, TerminalEvents& events);
  // Waits for the next key. Throws ProgramInterrupted when a terminating signal arrived, and as
  // for SIGHUP when the terminal has gone away: a terminal's keys never simply end.
  Key NextKey() override;

 private:
  // Waits for bytes, a signal or the decoder's timeout, and feeds what came.
  void Wait();

  int fd_;
  TerminalEvents& events_;
  KeyDecoder decoder_{KeyDecoder::Source::kTerminal};
};

}  // namespace zorvant
