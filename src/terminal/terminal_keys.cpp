#include "terminal/terminal_keys.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "terminal/signals.h"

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
    // Drained before the flags are looked at: a signal arriving after the look leaves the pipe
    // readable, and the wait below returns at once.
    DrainSignalWakeups();
    ActOnSignals();
    if (decoder_.HasKey()) return decoder_.TakeKey();
    if (ended_) return kEndOfInputKey;
    Wait();
  }
}

void TerminalKeySource::ActOnSignals() {
  ThrowIfTerminated();
  if (TakeSuspendRequest()) {
    events_.Suspend();
    TakeResumeNotice();  // the suspend already took the terminal back
  }
  if (TakeResumeNotice()) events_.Resume();
  if (TakeResizeNotice()) events_.Redraw();
}

void TerminalKeySource::Wait() {
  pollfd watched[2] = {{fd_, POLLIN, 0}, {SignalWakeupFd(), POLLIN, 0}};
  const nfds_t count = watched[1].fd >= 0 ? 2 : 1;
  const Clock::time_point start = Clock::now();
  const int ready = poll(watched, count, decoder_.MillisecondsUntilTimeout());
  decoder_.Elapse(MillisecondsSince(start));
  if (ready < 0) {
    if (errno != EINTR) {
      ended_ = true;
      decoder_.Close();
    }
    return;
  }
  if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return;
  unsigned char bytes[256];
  const ssize_t got = read(fd_, bytes, sizeof bytes);
  if (got > 0) {
    for (ssize_t i = 0; i < got; ++i) decoder_.Feed(bytes[i]);
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    // End of file on the terminal, or the terminal is gone.
    ended_ = true;
    decoder_.Close();
  }
}

}  // namespace zorvant
