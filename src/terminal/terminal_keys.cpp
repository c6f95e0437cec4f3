/*
 * Turns the bytes of a raw terminal into keys for a caller that blocks: the loop acts on notices,
 * hands out a decoded key if there is one, and otherwise waits, giving the decoder first the time
 * that passed and then the bytes that came.
 */
#include "terminal/terminal_keys.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>

namespace zorvant {

namespace {
using Clock = std::chrono::steady_clock;

int MillisecondsSince(Clock::time_point start) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  return static_cast<int>(elapsed.count());
}
}  // namespace

TerminalKeySource::TerminalKeySource(int fd, TerminalEvents& events) : fd_(fd), events_(events) {}

Key TerminalKeySource::NextKey() {
  for (;;) {
    ActOnNotices(&events_);
    if (decoder_.HasKey()) return decoder_.TakeKey();
    Wait();
  }
}

void TerminalKeySource::Wait() {
  const int timeout = decoder_.MillisecondsUntilTimeout();
  const Clock::time_point start = Clock::now();
  const bool readable =
      WaitForInput(fd_, timeout >= 0 ? std::optional<int>(timeout) : std::nullopt);
  // Charged even when no byte came: a timeout that has run out is what lets NextKey get on without
  // further input.
  decoder_.Elapse(MillisecondsSince(start));
  if (!readable) return;
  unsigned char bytes[256];
  const ssize_t got = read(fd_, bytes, sizeof bytes);
  if (got > 0) {
    // One read can bring several keys; NextKey takes those already decoded before it waits again.
    for (ssize_t i = 0; i < got; ++i) decoder_.Feed(bytes[i]);
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    // In raw mode nothing typed reads as an end: the terminal has hung up.
    throw ProgramInterrupted{SIGHUP};
  }
}

}  // namespace zorvant
