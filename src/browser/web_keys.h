// Keys from the page: the bytes its terminal sends, decoded as a terminal's (the lone Esc
// judged on the browser's clock), or a scripted stream of them decoded as a pipe's.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "codec/key_loop.h"

namespace zorvant {

// On a terminal's keys, Ctrl-C and Ctrl-\ end the program as SIGINT and SIGQUIT do (NextKey
// throws ProgramInterrupted, whatever keys came with them); Ctrl-Z does nothing.
class WebKeySource : public KeyLoop {
 public:
  // `stream`: the keys are a stream that ends, decoded as a pipe's.
  explicit WebKeySource(bool stream);

  // A solve gives the page its turn after every kTurnMs of solving since the last wait or turn:
  // a Ctrl-C or Ctrl-\ typed meanwhile ends the solve there (thrown as ProgramInterrupted); the
  // other keys wait for the next key wait.
  void AtStepBoundary() override;

  static constexpr int kTurnMs = 50;

 private:
  using Clock = std::chrono::steady_clock;

  // Waits on the page for bytes, the timeout or the end of a stream.
  ByteWait WaitForBytes(std::span<uint8_t> buffer, int timeout_ms) override;
  // Keeps `bytes` as a terminal's line discipline does: Ctrl-C and Ctrl-\ throw, Ctrl-Z goes;
  // the count kept at the front.
  static std::size_t Filtered(std::span<uint8_t> bytes);

  bool stream_;
  std::vector<uint8_t> typed_in_solve_;  // for the next key wait
  Clock::time_point last_turn_ = Clock::now();
};

}  // namespace zorvant
