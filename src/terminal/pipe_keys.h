// Keys from a byte stream that is not a terminal: a pipe or a file on standard input.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>

#include "codec/key_decoder.h"
#include "console/keys.h"
#include "terminal/notices.h"

namespace zorvant {

class PipeKeySource : public KeySource {
 public:
  // How the bytes are read: read(2), or a stand-in with its contract.
  using Reader = std::function<ssize_t(int fd, void* buffer, std::size_t size)>;

  // `events`: the terminal that shows the picture, when there is one; it hears of the suspends,
  // resumes and changes of size that arrive while the program waits.
  explicit PipeKeySource(int fd, TerminalEvents* events = nullptr, Reader reader = ::read);
  // Returns kEndOfInputKey once the stream has ended and every decoded key was taken; a read
  // cut short by a signal or one that would block is tried again, never taken for the end.
  Key NextKey() override;

 private:
  int fd_;
  TerminalEvents* events_;
  Reader reader_;
  KeyDecoder decoder_{KeyDecoder::Source::kPipe};
  bool ended_ = false;
};

}  // namespace zorvant
