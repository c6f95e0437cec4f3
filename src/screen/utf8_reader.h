// A UTF-8 character read a byte at a time, as the keys arrive and as a message is looked over:
// two to four bytes, no overlong form, no surrogate, nothing above U+10FFFF.
#pragma once

#include <cstdint>

namespace zorvant {

class Utf8Reader {
 public:
  enum class Read : uint8_t {
    kMore,       // the character lacks bytes
    kCharacter,  // whole and valid: character()
    kCutShort,   // the byte continues nothing: the character ended before it, the byte is new
    kInvalid,    // a byte that leads no character, or a whole one that is overlong, a surrogate
                 // or beyond U+10FFFF
  };

  // A byte at or above 0x80 that would lead a character.
  Read Start(uint8_t lead);
  // The next byte of the character Start began.
  Read Continue(uint8_t byte);
  char32_t character() const { return character_; }

 private:
  char32_t character_ = 0;  // gathered so far
  char32_t minimum_ = 0;    // below it the encoding was overlong
  int bytes_left_ = 0;
};

}  // namespace zorvant
