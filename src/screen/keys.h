// Keys as the line editor sees them, and where they come from.
#pragma once

#include <cstdint>

#include "state/ending.h"

namespace zorvant {

enum class KeyKind : uint8_t {
  kCharacter,  // `code` is the character, 0-255 (0 for a key that yields no character)
  kEnter,
  kBackspace,  // Backspace, and the Left arrow, which erases the same way
  kEsc,
  kEndOfInput,  // the keys ran out (a pipe or file that ended)
};

struct Key {
  KeyKind kind = KeyKind::kCharacter;
  uint8_t code = 0;
  bool operator==(const Key&) const = default;
};

inline constexpr Key CharacterKey(uint8_t code) {
  return Key{KeyKind::kCharacter, code};
}
inline constexpr Key kEnterKey{KeyKind::kEnter, 13};
inline constexpr Key kBackspaceKey{KeyKind::kBackspace, 8};
inline constexpr Key kEscKey{KeyKind::kEsc, 27};
inline constexpr Key kEndOfInputKey{KeyKind::kEndOfInput, 0};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for the next key. May throw ProgramInterrupted when a terminating signal arrived.
  // Once it gave kEndOfInputKey, every later call gives it again.
  virtual Key NextKey() = 0;
  // Called between two steps of a solve, so that what arrived meanwhile (a terminating signal, a
  // suspension) takes effect there rather than after the solve. May throw as NextKey does. The
  // solve calls it at every step: it must cost next to nothing when there is nothing to do.
  virtual void AtStepBoundary() {}
};

}  // namespace zorvant
