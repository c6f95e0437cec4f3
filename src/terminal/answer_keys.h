// Keys from the answers of a run given by options: the bytes decoded as a pipe's are, so that
// the dialogue takes them exactly as the same answers piped in. Nothing is read; the signals
// that arrive are acted on as while keys are waited for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "codec/key_loop.h"

namespace zorvant {

class AnswerKeySource : public KeyLoop {
 public:
  explicit AnswerKeySource(std::string bytes);
  void AtStepBoundary() override;

 private:
  ByteWait WaitForBytes(std::span<uint8_t> buffer, int timeout_ms) override;
  void BeforeEachKey() override;

  std::string bytes_;
  std::size_t given_ = 0;  // how many of them the loop has had
};

}  // namespace zorvant
