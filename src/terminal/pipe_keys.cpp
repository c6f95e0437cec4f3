#include "terminal/pipe_keys.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <initializer_list>

#include "terminal/signals.h"

namespace zorvant {

namespace {
constexpr std::size_t kChunkBytes = 4096;

// The signals that end the program (see InstallSignalHandlers) stay blocked from the last look
// at them until the wait itself, which lets them in atomically: one that arrives in between
// cannot leave the program asleep on a pipe that never speaks again.
class TerminationBlocked {
 public:
  TerminationBlocked() {
    sigset_t terminating;
    sigemptyset(&terminating);
    for (const int number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&terminating, number);
    sigprocmask(SIG_BLOCK, &terminating, &before_);
  }
  ~TerminationBlocked() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  TerminationBlocked(const TerminationBlocked&) = delete;
  TerminationBlocked& operator=(const TerminationBlocked&) = delete;

  const sigset_t& before() const { return before_; }

 private:
  sigset_t before_;
};

// Waits until `fd` has bytes or has ended; false when a signal cut the wait short.
bool WaitForBytes(int fd) {
  const TerminationBlocked blocked;
  ThrowIfTerminated();
  pollfd wanted{fd, POLLIN, 0};
  return ppoll(&wanted, 1, nullptr, &blocked.before()) >= 0;
}
}  // namespace

PipeKeySource::PipeKeySource(int fd) : fd_(fd) {}

Key PipeKeySource::NextKey() {
  for (;;) {
    // A whole session can sit in one chunk; a signal must not wait for the chunk to run out.
    ThrowIfTerminated();
    if (decoder_.HasKey()) return decoder_.TakeKey();
    if (ended_) return kEndOfInputKey;
    if (!WaitForBytes(fd_)) {
      if (on_signal_) on_signal_();
      continue;
    }

    unsigned char chunk[kChunkBytes];
    const ssize_t count = read(fd_, chunk, sizeof chunk);
    if (count > 0) {
      for (ssize_t i = 0; i < count; ++i) decoder_.Feed(chunk[i]);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      // The end of the stream, or a stream that cannot be read any more: no key comes again.
      ended_ = true;
      decoder_.Close();
    }
  }
}

}  // namespace zorvant
