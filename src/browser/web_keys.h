// Keys from the page: the bytes its terminal sends, decoded as a terminal's (the lone Esc
// judged on the browser's clock), or a scripted stream of them decoded as a pipe's.
#pragma once

#include <cstdint>
#include <span>

#include "codec/key_loop.h"

namespace zorvant {

// On a terminal's keys, Ctrl-C and Ctrl-\ end the program as SIGINT and SIGQUIT do (NextKey
// throws ProgramInterrupted, whatever keys came with them); Ctrl-Z does nothing.
class WebKeySource : public KeyLoop {
 public:
  // `stream`: the keys are a stream that ends, decoded as a pipe's.
  explicit WebKeySource(bool stream);

 private:
  // Waits on the page for bytes, the timeout or the end of a stream.
  ByteWait WaitForBytes(std::span<uint8_t> buffer, int timeout_ms) override;

  bool stream_;
};

}  // namespace zorvant
