// Turns the bytes a keyboard sends into keys. Pure: bytes and silences go in, keys come out,
// so every rule is tested without a clock or a terminal.
#pragma once

#include <cstdint>
#include <deque>

#include "screen/keys.h"
#include "screen/utf8_reader.h"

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
  // A byte that waited in a terminal's input queue when raw mode was taken: the cooked terminal
  // translated it (CR became LF), so a LF among such bytes is an Enter. Otherwise as Feed.
  void FeedTypeAhead(uint8_t byte);
  // So many milliseconds passed without a byte.
  void Elapse(int milliseconds);
  // The key partly read ends here, as far as it came (its timeout ran out, or no byte will ever
  // come again): whatever is pending becomes keys.
  void Flush();

  bool HasKey() const { return !keys_.empty(); }
  Key TakeKey();
  // How long the decoder may still wait for the rest of a sequence; -1 when it waits for none.
  int MillisecondsUntilTimeout() const;

 private:
  enum class Stage : uint8_t {
    kGround,     // no key is partly read
    kEscape,     // an ESC came (two on a terminal when `alt_` holds)
    kSequence,   // inside ESC [ ... or ESC O ..., up to its final byte
    kCharacter,  // inside a UTF-8 character
  };

  void Start(uint8_t byte);
  void ContinueEscape(uint8_t byte);
  void ContinueSequence(uint8_t byte);
  void ContinueCharacter(uint8_t byte);
  void Emit(Key key);

  Source source_;
  std::deque<Key> keys_;
  Stage stage_ = Stage::kGround;
  bool alt_ = false;  // an ESC led in: the next key is one key with code 0
  bool sequence_has_parameters_ = false;
  Utf8Reader character_;     // the UTF-8 character gathered so far
  int silence_ms_ = 0;       // since the last byte, while a key is partly read
  bool after_cr_ = false;    // a pipe's LF right after CR belongs to the same Enter
  bool type_ahead_ = false;  // the byte being fed was translated by a cooked terminal
};

}  // namespace zorvant
