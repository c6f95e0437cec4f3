// How a cell's code looks on a UTF-8 terminal: 32-126 as themselves, every other code as its
// code page 437 glyph, 0 and 255 as a blank. No control byte ever comes out.
#pragma once

#include <cstdint>
#include <string_view>

namespace zorvant {

// Codes 0 and 255 are shown as a blank, like 32.
constexpr bool ShowsBlank(uint8_t code) {
  return code == ' ' || code == 0 || code == 255;
}

// The UTF-8 bytes of the glyph for `code`.
std::string_view GlyphUtf8(uint8_t code);

// The code a typed Unicode character becomes: its code page 437 code when that is 128-255,
// otherwise "?" (63). ASCII 32-126 maps to itself.
uint8_t CodeForTypedCharacter(char32_t character);

}  // namespace zorvant
