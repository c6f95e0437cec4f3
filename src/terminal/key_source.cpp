#include "terminal/key_source.h"

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <utility>

#include "terminal/signals.h"

// Last, after every system header.
#include "terminal/linux_only_poison.h"

namespace zorvant {

namespace {
using Clock = std::chrono::steady_clock;

constexpr std::size_t kChunkBytes = 4096;

int MillisecondsSince(Clock::time_point start) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  return static_cast<int>(elapsed.count());
}
}  // namespace

StreamKeySource::StreamKeySource(int fd, KeyDecoder::Source decoding, AtEnd at_end,
                                 TerminalEvents* events, Reader reader)
    : fd_(fd),
      write_only_((fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY),
      at_end_(at_end),
      events_(events),
      reader_(std::move(reader)),
      decoder_(decoding) {}

Key StreamKeySource::NextKey() {
  for (;;) {
    // A whole session can sit in one chunk; a signal must not wait for the chunk to run out.
    ActOnNotices(events_);
    if (decoder_.HasKey()) return decoder_.TakeKey();
    if (ended_) return kEndOfInputKey;
    Wait();
  }
}

void StreamKeySource::AtStepBoundary() {
  if (EndOrSuspendPending()) [[unlikely]] {
    ActOnNoticesBetweenSteps(events_);
  }
}

void StreamKeySource::Wait() {
  if (write_only_) Fail(EBADF);  // what a read would say, were it ever told the stream is ready
  const int timeout = decoder_.MillisecondsUntilTimeout();
  const Clock::time_point start = Clock::now();
  const bool readable =
      WaitForInput(fd_, timeout >= 0 ? std::optional<int>(timeout) : std::nullopt);
  decoder_.Elapse(MillisecondsSince(start));
  if (!readable) return;
  unsigned char chunk[kChunkBytes];
  const ssize_t count = reader_(fd_, chunk, sizeof chunk);
  if (count > 0) {
    for (ssize_t i = 0; i < count; ++i) {
      if (type_ahead_left_ > 0) {
        --type_ahead_left_;
        decoder_.FeedTypeAhead(chunk[i]);
      } else {
        decoder_.Feed(chunk[i]);
      }
    }
  } else if (count == 0 || (errno == EIO && at_end_ == AtEnd::kHangUp)) {
    // The end of the stream, or the terminal gone: no key comes again.
    End();
  } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
    Fail(errno);
  }
}

void StreamKeySource::Fail(int error) {
  failure_ =
      std::string("zorvant: cannot read the keys from standard input: ") + std::strerror(error);
  throw InputFailed{};
}

void StreamKeySource::End() {
  if (at_end_ == AtEnd::kHangUp) throw ProgramInterrupted{SIGHUP};
  ended_ = true;
  decoder_.Flush();
}

}  // namespace zorvant
