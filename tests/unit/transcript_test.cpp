// The transcript: rows leave the top as lines, clears and the end write the screen as a block.
#include "outputs/transcript.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_file.h"
#include "screen/screen.h"

namespace zorvant {
namespace {

// A screen whose transcript goes into memory.
class Transcript : public ::testing::Test {
 protected:
  Transcript() : transcript_(out_.fd()) { screen_.AddListener(&transcript_); }

  // Everything written so far: a key wait sends what was gathered.
  std::string Written() {
    transcript_.Show(screen_, false);
    return out_.Contents();
  }

  void Put(int row, int column, const std::string& text) {
    screen_.Place(Row{row}, Column{column});
    screen_.WriteChars(text);
  }

  MemoryFile out_;
  Screen screen_;
  TranscriptDisplay transcript_;
};

TEST_F(Transcript, ScrollsWriteTheRowsThatLeaveInOrder) {
  for (int row = 1; row <= kRows; ++row) Put(row, 1, "row" + std::to_string(row));
  screen_.Place(Row{24}, Column{1});
  for (int i = 0; i < 3; ++i) screen_.LineEnd();
  EXPECT_EQ(Written(), "row1\nrow2\nrow3\n");
}

// A row filled to column 80 on row 24 scrolls out whole, with no blanks trimmed from inside.
TEST_F(Transcript, ScrolledRowKeepsInnerBlanksAndLosesTrailingOnes) {
  Put(1, 5, "a  b   ");
  Put(1, 80, "z");
  screen_.Place(Row{2}, Column{1});
  screen_.WriteChars("second   ");
  screen_.Place(Row{24}, Column{1});
  screen_.LineEnd();
  screen_.LineEnd();
  EXPECT_EQ(Written(), "    a  b" + std::string(71, ' ') + "z\nsecond\n");
}

TEST_F(Transcript, ClearWritesTheScreenWithoutTrailingEmptyRows) {
  Put(1, 1, "first");
  Put(4, 3, "fourth   ");
  screen_.Clear();
  EXPECT_EQ(Written(), "first\n\n\n  fourth\n");
}

TEST_F(Transcript, BlockReachesRow25WhenItShowsSomething) {
  Put(2, 1, "two");
  Put(25, 1, "bottom");
  screen_.Clear();
  std::string expected = "\ntwo\n";
  for (int row = 3; row <= 24; ++row) expected += "\n";
  expected += "bottom\n";
  EXPECT_EQ(Written(), expected);
}

// The program's first clear finds a blank screen: it writes nothing at all.
TEST_F(Transcript, ClearOfABlankScreenWritesNothing) {
  screen_.Clear();
  screen_.Clear();
  EXPECT_EQ(Written(), "");
}

TEST_F(Transcript, FinishWritesTheBlockAndShowWritesNothing) {
  Put(3, 2, "kept");
  transcript_.Show(screen_, true);
  EXPECT_EQ(Written(), "");
  transcript_.Finish(screen_);
  EXPECT_EQ(Written(), "\n\n kept\n");
}

// Codes 0 and 255 show as blanks: trailing ones are dropped like blanks, inner ones stay blanks.
// Other codes outside 32-126 show as their glyphs, never as control bytes.
TEST_F(Transcript, CellsAppearAsOnTheTerminal) {
  Put(1, 1, std::string("a\0b", 3) + "\xff" + "c" + std::string("\0\xff  \0", 5));
  Put(2, 1, "\x01\xdb\x81");
  screen_.Clear();
  EXPECT_EQ(Written(),
            "a b c\n"
            "\xe2\x98\xba"  // code 1, the smiling face
            "\xe2\x96\x88"  // code 219, the full block
            "\xc3\xbc\n");  // code 129, u with diaeresis
}

}  // namespace
}  // namespace zorvant
