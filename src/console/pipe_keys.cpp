// placeholder
#include "console/pipe_keys.h"

#include <unistd.h>

namespace zorvant {
PipeKeySource::PipeKeySource(int fd) : fd_(fd) {}
Key PipeKeySource::NextKey() {
  unsigned char byte = 0;
  for (;;) {
    if (ended_) return kEndOfInputKey;
    const ssize_t n = read(fd_, &byte, 1);
    // End of stream and a read error both set ended_, so later calls give kEndOfInputKey again
    // without another read.
    if (n <= 0) {
      ended_ = true;
      continue;
    }
    if (byte == '\n' || byte == '\r') return kEnterKey;
    return CharacterKey(byte);
  }
}
}  // namespace zorvant
