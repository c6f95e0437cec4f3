// The one key loop of every adapter: the bytes decoded as they come, each wait counted against
// the decoder's timeout, what is pending flushed at the end of the bytes. An adapter gives only
// its way of waiting for bytes (the hook below) and what it does before each key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "codec/key_decoder.h"
#include "screen/keys.h"

namespace zorvant {

// What one wait for bytes gave.
struct ByteWait {
  enum class Outcome : uint8_t {
    kBytes,     // `count` bytes came
    kTimedOut,  // the timeout passed without a byte: it counts whole, whatever a clock says
    kWoken,     // the wait ended early without a byte (a signal): only the time it took counts
    kEnded,     // no byte will ever come again
  };
  Outcome outcome = Outcome::kWoken;
  std::size_t count = 0;
  // Of those bytes, how many at the front a cooked terminal translated (type-ahead).
  std::size_t type_ahead = 0;
};

class KeyLoop : public KeySource {
 public:
  explicit KeyLoop(KeyDecoder::Source decoding) : decoder_(decoding) {}
  // The next key, waiting for bytes as long as the decoder has none; kEndOfInputKey for ever
  // once the bytes ended.
  Key NextKey() final;

 protected:
  // The read-with-timeout hook: waits until bytes come (put at the front of `buffer`), until
  // `timeout_ms` has passed without one (-1: no timeout), or until the bytes end. May throw
  // (an interruption, a failed read): the loop lets it through.
  virtual ByteWait WaitForBytes(std::span<uint8_t> buffer, int timeout_ms) = 0;
  // Called before each look for a key, whether or not one is waiting. May throw.
  virtual void BeforeEachKey() {}

 private:
  void Wait();

  KeyDecoder decoder_;
  bool ended_ = false;
};

}  // namespace zorvant
