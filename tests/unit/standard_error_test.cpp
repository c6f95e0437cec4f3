// Names in messages: printable text as typed, everything that could act on a terminal shown as
// text instead.
#include "outputs/standard_error.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvant {
namespace {

TEST(EscapedMessage, ShowsEveryByteThatCouldActOnATerminalAsText) {
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"cannot write 'run.tsv': No such file or directory",
       "cannot write 'run.tsv': No such file or directory"},
      {"", ""},
      // Bytes below 32 and DEL, in three octal digits.
      {"nodir/\x1b[2J\a", "nodir/\\033[2J\\007"},
      {"--\x1b]0;pwned\a", "--\\033]0;pwned\\007"},
      {std::string("a\0b", 3), "a\\000b"},
      {"tab\there\nnext\rline\x7f", "tab\\011here\\012next\\015line\\177"},
      {"\x1f ~", "\\037 ~"},
      // A backslash is doubled, so that "\033" typed as four characters reads apart from ESC.
      {"a\\b", "a\\\\b"},
      {"\\033", "\\\\033"},
      // Plain non-ASCII, two to four bytes, as typed; U+00A0, just past the C1 controls, too.
      {"r\xc3\xa9sultat \xe2\x82\xac \xf0\x9f\x93\x88",
       "r\xc3\xa9sultat \xe2\x82\xac \xf0\x9f\x93\x88"},
      {"\xc2\xa0", "\xc2\xa0"},
      {"\xef\xbf\xbf\xf4\x8f\xbf\xbf", "\xef\xbf\xbf\xf4\x8f\xbf\xbf"},  // U+FFFF, U+10FFFF
      // C1 controls (U+0080 to U+009F): CSI as one character, and the ends of the range.
      {"\xc2\x9b"
       "2J",
       "\\u009b2J"},
      {"\xc2\x80\xc2\x9f", "\\u0080\\u009f"},
      // The characters that change the direction of text, each end of their ranges; their
      // neighbours (U+200D, U+2029, U+202F, U+2065, U+206A, U+061B) as typed.
      {"--x\xe2\x80\xae"
       "exe.txt",
       "--x\\u202eexe.txt"},
      {"\xd8\x9c\xe2\x80\x8e\xe2\x80\x8f", "\\u061c\\u200e\\u200f"},
      {"\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9", "\\u202a\\u2066\\u2069"},
      {"\xe2\x80\x8d\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xd8\x9b",
       "\xe2\x80\x8d\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xd8\x9b"},
      // Bytes that are not part of valid UTF-8: each on its own.
      {"\xff\xfe", "\\xff\\xfe"},
      {"\x9b"
       "2J",
       "\\x9b2J"},                                   // a lone continuation byte (8-bit CSI)
      {"\xc3", "\\xc3"},                             // a sequence cut short at the end
      {"\xc3(", "\\xc3("},                           // ... or by an ASCII byte
      {"\xe2\x82", "\\xe2\\x82"},                    // three bytes cut short
      {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong '/'
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},           // overlong in three bytes
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate (U+D800)
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
      {"\xc3\x1b", "\\xc3\\033"},  // a cut sequence, then a control byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.message));
    EXPECT_EQ(EscapedMessage(c.message), c.shown);
  }
}

}  // namespace
}  // namespace zorvant
