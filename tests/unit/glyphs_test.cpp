/*
 * Pins both directions of the mapping between one-byte screen codes and Unicode. GlyphUtf8 gives
 * the UTF-8 text shown for a code, and CodeForTypedCharacter gives the code for a typed code
 * point, or '?' where typing has none to give. The two are not full inverses, so the round trip is
 * checked on the high codes only.
 */
#include "screen/glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "utf8.h"

namespace zorvant {
namespace {

struct GlyphCase {
  int code;
  const char* utf8;
};

TEST(Glyphs, CodesShowAsCodePageGlyphs) {
  const GlyphCase cases[] = {
      {0, " "},        {255, " "},      {32, " "},       {65, "A"},       {126, "~"},
      {1, "\u263A"},   {7, "\u2022"},   {13, "\u266A"},  {27, "\u2190"},  {127, "\u2302"},
      {128, "\u00C7"}, {130, "\u00E9"}, {176, "\u2591"}, {177, "\u2592"}, {178, "\u2593"},
      {179, "\u2502"}, {196, "\u2500"}, {219, "\u2588"}, {227, "\u03C0"}, {254, "\u25A0"},
  };
  for (const GlyphCase& c : cases) {
    EXPECT_EQ(GlyphUtf8(static_cast<uint8_t>(c.code)), c.utf8) << "code " << c.code;
  }
}

TEST(Glyphs, NoControlByteEverComesOut) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int code = 0; code <= 255; ++code) {
    const std::string_view glyph = GlyphUtf8(static_cast<uint8_t>(code));
    ASSERT_FALSE(glyph.empty()) << code;
    for (const char byte : glyph) {
      // Where char is signed, UTF-8 bytes from 0x80 up are negative and would fail the comparison
      // with 0x20.
      const auto b = static_cast<unsigned char>(byte);
      EXPECT_TRUE(b >= 0x20 && b != 0x7f) << "code " << code;
    }
  }
}

TEST(Glyphs, TypedCharactersBecomeCodes) {
  EXPECT_EQ(CodeForTypedCharacter(U'A'), 'A');
  EXPECT_EQ(CodeForTypedCharacter(U' '), ' ');  // the printable range, both of its ends
  EXPECT_EQ(CodeForTypedCharacter(U'~'), '~');
  EXPECT_EQ(CodeForTypedCharacter(U'\x7f'), '?');
  EXPECT_EQ(CodeForTypedCharacter(U'\x1f'), '?');
  EXPECT_EQ(CodeForTypedCharacter(U'\u00E9'), 130);
  EXPECT_EQ(CodeForTypedCharacter(U'\u03C0'), 227);
  EXPECT_EQ(CodeForTypedCharacter(U'\u2500'), 196);
  EXPECT_EQ(CodeForTypedCharacter(U'\u00A0'), 255);
  // Glyphs of control codes never become those codes.
  EXPECT_EQ(CodeForTypedCharacter(U'\u266A'), '?');
  EXPECT_EQ(CodeForTypedCharacter(U'\u263A'), '?');
  EXPECT_EQ(CodeForTypedCharacter(U'\u2302'), '?');
  EXPECT_EQ(CodeForTypedCharacter(U'\u20AC'), '?');
}

TEST(Glyphs, EveryHighCodeRoundTrips) {
  // 255 is left out: it shows as a plain space, which typed back gives 32.
  for (int code = 128; code <= 254; ++code) {
    const char32_t decoded = testing::CodePoint(GlyphUtf8(static_cast<uint8_t>(code)));
    EXPECT_EQ(CodeForTypedCharacter(decoded), code);
  }
}

}  // namespace
}  // namespace zorvant
