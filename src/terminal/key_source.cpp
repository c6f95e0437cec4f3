#include "terminal/key_source.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <utility>

#include "terminal/signals.h"

// Last, after every system header.
#include "terminal/linux_only_poison.h"

namespace zorvant {

StreamKeySource::StreamKeySource(int fd, KeyDecoder::Source decoding, AtEnd at_end,
                                 TerminalEvents* events, Reader reader)
    : KeyLoop(decoding),
      fd_(fd),
      write_only_((fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY),
      at_end_(at_end),
      events_(events),
      reader_(std::move(reader)) {}

void StreamKeySource::AtStepBoundary() {
  if (EndOrSuspendPending()) [[unlikely]] {
    ActOnNoticesBetweenSteps(events_);
  }
}

ByteWait StreamKeySource::WaitForBytes(std::span<uint8_t> buffer, int timeout_ms) {
  if (write_only_) Fail(EBADF);  // what a read would say, were it ever told the stream is ready
  switch (WaitForInput(fd_, timeout_ms >= 0 ? std::optional<int>(timeout_ms) : std::nullopt)) {
    case InputWait::kReadable:
      break;
    case InputWait::kTimedOut:
      return {.outcome = ByteWait::Outcome::kTimedOut};
    case InputWait::kWoken:
      return {.outcome = ByteWait::Outcome::kWoken};
  }
  const ssize_t count = reader_(fd_, buffer.data(), buffer.size());
  if (count > 0) {
    const auto got = static_cast<std::size_t>(count);
    const std::size_t type_ahead = std::min(got, type_ahead_left_);
    type_ahead_left_ -= type_ahead;
    return {.outcome = ByteWait::Outcome::kBytes, .count = got, .type_ahead = type_ahead};
  }
  if (count == 0 || (errno == EIO && at_end_ == AtEnd::kHangUp)) {
    // The end of the stream, or the terminal gone: no key comes again.
    if (at_end_ == AtEnd::kHangUp) throw ProgramInterrupted{SIGHUP};
    return {.outcome = ByteWait::Outcome::kEnded};
  }
  if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) Fail(errno);
  return {.outcome = ByteWait::Outcome::kWoken};
}

// The program's keys always come from standard input.
std::string KeysUnreadable(int error) {
  return std::string("cannot read the keys from standard input: ") + std::strerror(error);
}

void StreamKeySource::Fail(int error) {
  throw InputFailed{KeysUnreadable(error)};
}

}  // namespace zorvant
