// Keys from a byte stream that is not a terminal: a pipe or a file on standard input.
#pragma once

#include <functional>
#include <utility>

#include "console/keys.h"
#include "terminal/key_decoder.h"

namespace zorvant {

class PipeKeySource : public KeySource {
 public:
  explicit PipeKeySource(int fd);
  // Called whenever a signal cut the wait for bytes short (a terminating one ends it instead).
  void OnSignal(std::function<void()> handler) { on_signal_ = std::move(handler); }
  // Returns kEndOfInputKey once the stream has ended and every decoded key was taken.
  Key NextKey() override;

 private:
  int fd_;
  KeyDecoder decoder_{KeyDecoder::Source::kPipe};
  bool ended_ = false;
  std::function<void()> on_signal_;
};

}  // namespace zorvant
