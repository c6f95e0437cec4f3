#include "utf8.h"

namespace zorvant::testing {

char32_t CodePoint(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  // The lead byte keeps 7, 5, 4 or 3 bits for sequences of 1, 2, 3 or 4 bytes.
  static constexpr unsigned kLeadBits[] = {0x7Fu, 0x7Fu, 0x1Fu, 0x0Fu, 0x07u};
  char32_t c = lead & kLeadBits[utf8.size()];
  for (std::size_t i = 1; i < utf8.size(); ++i) {
    c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
  }
  return c;
}

}  // namespace zorvant::testing
