// Turns the bytes a keyboard sends into keys. Pure: bytes and silences go in, keys come out,
// so every rule is tested without a clock or a terminal.
#pragma once

#include <cstdint>
#include <deque>

#include "console/keys.h"

namespace zorvant {

class KeyDecoder {
 public:
  enum class Source {
    kTerminal,  // raw mode: CR is Enter, LF is character 10, a lone ESC waits 100 ms
    kPipe,      // a byte stream: LF, CR or CR LF are one Enter, no timing at all
  };
  static constexpr int kEscTimeoutMs = 100;

  explicit KeyDecoder(Source source);

  void Feed(uint8_t byte);
  // So many milliseconds passed without a byte.
  void Elapse(int milliseconds);
  // No byte will ever come again: whatever is pending becomes keys.
  void Close();

  bool HasKey() const { return !keys_.empty(); }
  Key TakeKey();
  // How long the decoder may still wait for the rest of a sequence; -1 when it waits for none.
  int MillisecondsUntilTimeout() const;

 private:
  Source source_;
  std::deque<Key> keys_;
  // Implementation state (pending escape sequence, UTF-8 bytes, elapsed time) goes here.
  uint8_t pending_[8] = {};
  int pending_length_ = 0;
  int waited_ms_ = 0;
  bool after_cr_ = false;
};

}  // namespace zorvant
