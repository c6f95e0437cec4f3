/*
 * Start keeps the lead byte's payload bits and sets how many bytes must follow; Continue adds six
 * bits from each and judges the value only after the last.
 */
#include "screen/utf8_reader.h"

namespace zorvant {

namespace {
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
}  // namespace

Utf8Reader::Read Utf8Reader::Start(uint8_t lead) {
  // 0xC0 and 0xC1 are left out because they could lead only overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    character_ = lead & 0x1Fu;
    minimum_ = 0x80;
    bytes_left_ = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    character_ = lead & 0x0Fu;
    minimum_ = 0x800;
    bytes_left_ = 2;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    character_ = lead & 0x07u;
    minimum_ = 0x10000;
    bytes_left_ = 3;
  } else {
    return Read::kInvalid;  // a stray continuation byte, or a byte that never leads
  }
  return Read::kMore;
}

Utf8Reader::Read Utf8Reader::Continue(uint8_t byte) {
  if ((byte & 0xC0u) != 0x80u) return Read::kCutShort;
  // E2 82 AC gathers 0x2, then 0x82, then 0x20AC.
  character_ = (character_ << 6) | (byte & 0x3Fu);
  if (--bytes_left_ > 0) return Read::kMore;
  const bool valid =
      character_ >= minimum_ && character_ <= kLastCodePoint && !IsSurrogate(character_);
  return valid ? Read::kCharacter : Read::kInvalid;
}

}  // namespace zorvant
