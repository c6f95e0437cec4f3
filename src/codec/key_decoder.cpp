#include "codec/key_decoder.h"

#include <algorithm>

#include "screen/glyphs.h"

namespace zorvant {

namespace {
constexpr uint8_t kEscByte = 27;
constexpr uint8_t kBackspaceByte = 8;
constexpr uint8_t kDeleteByte = 127;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kQuestionMark = '?';
constexpr Key kNoCharacterKey = CharacterKey(0);
}  // namespace

KeyDecoder::KeyDecoder(Source source) : source_(source) {}

void KeyDecoder::Emit(Key key) {
  // Alt held with a key (ESC first, on a terminal) yields no character.
  if (alt_) {
    key = kNoCharacterKey;
    alt_ = false;
  }
  keys_.push_back(key);
}

void KeyDecoder::Feed(uint8_t byte) {
  silence_ms_ = 0;
  switch (stage_) {
    case Stage::kGround:
      Start(byte);
      break;
    case Stage::kEscape:
      ContinueEscape(byte);
      break;
    case Stage::kSequence:
      ContinueSequence(byte);
      break;
    case Stage::kCharacter:
      ContinueCharacter(byte);
      break;
  }
}

void KeyDecoder::FeedTypeAhead(uint8_t byte) {
  type_ahead_ = true;
  Feed(byte);
  type_ahead_ = false;
}

void KeyDecoder::Start(uint8_t byte) {
  const bool after_cr = after_cr_;
  after_cr_ = false;
  if (byte == kEscByte) {
    stage_ = Stage::kEscape;
  } else if (byte == kCarriageReturn) {
    after_cr_ = source_ == Source::kPipe;
    Emit(kEnterKey);
  } else if (byte == kLineFeed) {
    // On a terminal in raw mode Enter is CR and Ctrl-J is an ordinary character.
    if (source_ == Source::kTerminal && !type_ahead_) {
      Emit(CharacterKey(kLineFeed));
    } else if (!after_cr) {
      Emit(kEnterKey);
    }
  } else if (byte == kBackspaceByte || byte == kDeleteByte) {
    Emit(kBackspaceKey);
  } else if (byte < 0x80) {
    Emit(CharacterKey(byte));
  } else if (character_.Start(byte) == Utf8Reader::Read::kMore) {
    stage_ = Stage::kCharacter;
  } else {
    // A stray continuation byte, or a byte that never starts a character.
    Emit(CharacterKey(kQuestionMark));
  }
}

void KeyDecoder::ContinueEscape(uint8_t byte) {
  if (byte == '[' || byte == 'O') {
    stage_ = Stage::kSequence;
    sequence_has_parameters_ = false;
    return;
  }
  stage_ = Stage::kGround;
  if (source_ == Source::kPipe) {
    // Without timing an ESC not leading a sequence is the Esc key itself.
    Emit(kEscKey);
    Start(byte);
    return;
  }
  if (byte == kEscByte) {
    stage_ = Stage::kEscape;
    if (alt_) {
      // ESC ESC ESC: Alt+Esc, then a new ESC.
      Emit(kEscKey);
    } else {
      // ESC ESC: Alt+Esc, or Alt with a key that sends a sequence.
      alt_ = true;
    }
    return;
  }
  if (alt_) {
    // ESC ESC and then a key that leads no sequence: Alt+Esc, and the key on its own.
    Emit(kNoCharacterKey);
    Start(byte);
    return;
  }
  // ESC and one key within the timeout: Alt+key.
  alt_ = true;
  Start(byte);
}

void KeyDecoder::ContinueSequence(uint8_t byte) {
  if (byte >= 0x20 && byte <= 0x3F) {
    // Parameter and intermediate bytes, as in ESC [ 1 ; 5 C or ESC [ 2 ~.
    sequence_has_parameters_ = true;
    return;
  }
  stage_ = Stage::kGround;
  if (byte >= 0x40 && byte <= 0x7E) {
    Emit(byte == 'D' && !sequence_has_parameters_ ? kBackspaceKey : kNoCharacterKey);
    return;
  }
  // A byte that cannot be part of a sequence ends it and counts on its own.
  Emit(kNoCharacterKey);
  Start(byte);
}

void KeyDecoder::ContinueCharacter(uint8_t byte) {
  const Utf8Reader::Read read = character_.Continue(byte);
  if (read == Utf8Reader::Read::kMore) return;
  stage_ = Stage::kGround;
  const bool valid = read == Utf8Reader::Read::kCharacter;
  Emit(CharacterKey(valid ? CodeForTypedCharacter(character_.character()) : kQuestionMark));
  // A byte that continues nothing begins what follows.
  if (read == Utf8Reader::Read::kCutShort) Start(byte);
}

void KeyDecoder::Flush() {
  const Stage stage = stage_;
  stage_ = Stage::kGround;
  switch (stage) {
    case Stage::kGround:
      break;
    case Stage::kEscape:
      Emit(kEscKey);  // after ESC ESC this is Alt+Esc, a key with code 0
      break;
    case Stage::kSequence:
      Emit(kNoCharacterKey);
      break;
    case Stage::kCharacter:
      Emit(CharacterKey(kQuestionMark));
      break;
  }
}

void KeyDecoder::Elapse(int milliseconds) {
  if (source_ != Source::kTerminal || stage_ == Stage::kGround) return;
  silence_ms_ += std::max(milliseconds, 0);
  if (silence_ms_ >= kEscTimeoutMs) Flush();
}

Key KeyDecoder::TakeKey() {
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

int KeyDecoder::MillisecondsUntilTimeout() const {
  if (source_ != Source::kTerminal || stage_ == Stage::kGround) return -1;
  return kEscTimeoutMs - silence_ms_;
}

}  // namespace zorvant
