#include "terminal/pipe_keys.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zorvant {

namespace {
constexpr std::size_t kChunkBytes = 4096;
}  // namespace

PipeKeySource::PipeKeySource(int fd, TerminalEvents* events, Reader reader)
    : fd_(fd), events_(events), reader_(std::move(reader)) {}

Key PipeKeySource::NextKey() {
  for (;;) {
    // A whole session can sit in one chunk; a signal must not wait for the chunk to run out.
    ActOnNotices(events_);
    if (decoder_.HasKey()) return decoder_.TakeKey();
    if (ended_) return kEndOfInputKey;
    if (!WaitForInput(fd_, std::nullopt)) continue;

    unsigned char chunk[kChunkBytes];
    const ssize_t count = reader_(fd_, chunk, sizeof chunk);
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
