// Keys from a byte stream that is not a terminal: a pipe or a file on standard input.
#pragma once

#include "console/key_decoder.h"
#include "console/keys.h"

namespace zorvant {

class PipeKeySource : public KeySource {
 public:
  explicit PipeKeySource(int fd);
  // Returns kEndOfInputKey once the stream has ended and every decoded key was taken.
  Key NextKey() override;

 private:
  int fd_;
  KeyDecoder decoder_{KeyDecoder::Source::kPipe};
  bool ended_ = false;
};

}  // namespace zorvant
