// Keys from a descriptor: a terminal in raw mode, or a byte stream that is not a terminal (a pipe
// or a file on standard input). The key loop decodes the bytes as they come; here they are waited
// for, and the notices that arrive while the program waits are acted on.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "codec/key_decoder.h"
#include "codec/key_loop.h"
#include "terminal/notices.h"

namespace zorvant {

// The message of keys that cannot be read from standard input, for the system's `error`.
std::string KeysUnreadable(int error);

// What the end of the bytes means.
enum class AtEnd {
  kInputEnded,  // a pipe or a file: the keys ran out, kEndOfInputKey from then on
  kHangUp,      // a terminal in raw mode, where nothing typed reads as an end: it has gone away
};

// NextKey throws ProgramInterrupted when a terminating signal arrived, and as for SIGHUP when the
// bytes of a terminal end or it has gone away (EIO). A read cut short by a signal or one that
// would block is tried again, never taken for the end; any other failed read throws InputFailed
// with "cannot read the keys from standard input: reason".
class StreamKeySource : public KeyLoop {
 public:
  // How the bytes are read: read(2), or a stand-in with its contract.
  using Reader = std::function<ssize_t(int fd, void* buffer, std::size_t size)>;

  // `events`: the terminal that shows the picture, when there is one; it hears of the suspends,
  // resumes and changes of size that arrive while the program waits.
  StreamKeySource(int fd, KeyDecoder::Source decoding, AtEnd at_end, TerminalEvents* events,
                  Reader reader = ::read);
  // The next `bytes` bytes waited in the terminal's input queue when raw mode was taken: they are
  // type-ahead that the cooked terminal translated.
  void ExpectTypeAhead(std::size_t bytes) { type_ahead_left_ = bytes; }
  // A termination ends the solve (throws as NextKey does), a suspend stops it; a resume and a
  // change of size wait for the next key wait.
  void AtStepBoundary() override;

 private:
  // Waits for bytes on the descriptor, a signal or the timeout, and reads what came.
  ByteWait WaitForBytes(std::span<uint8_t> buffer, int timeout_ms) override;
  // A whole session can sit in one chunk; a signal must not wait for the chunk to run out.
  void BeforeEachKey() override { ActOnNotices(events_); }
  [[noreturn]] void Fail(int error);

  int fd_;
  // Open for writing only (the write end of a pipe, say): no byte ever comes, nor any end of them.
  bool write_only_;
  AtEnd at_end_;
  TerminalEvents* events_;
  Reader reader_;
  std::size_t type_ahead_left_ = 0;
};

}  // namespace zorvant
