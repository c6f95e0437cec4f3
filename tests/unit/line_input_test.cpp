// Typing and correcting an answer on the screen model.
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <string>

#include "session.h"

namespace zorvant {
namespace {

using testing::ScriptedKeys;

// Scripted keys drive AskText and EditLine against a Console's screen model, and the tests compare
// the stored answer, the rows and the cursor. The console reads from the keys held beside it, so a
// test adds its keys before the call that consumes them. AskText writes the prompt and a question
// mark and ends the line on Enter, while EditLine starts at the cursor and leaves it just behind
// the text it kept.
struct Typing {
  Typing() { console.keys = &keys; }
  std::string Row(int row) const { return testing::TrimmedRow(console.screen, row); }
  Console console;
  ScriptedKeys keys;
};

TEST(ReadAnswers, ShowsThePromptAQuestionMarkTheAnswerAndALineEnd) {
  Typing t;
  t.keys.Add("abc\r");
  t.console.screen.Place(Row{3}, Column{1});
  t.console.screen.WriteChars("x");
  const std::string answer = AskText(t.console, "");
  EXPECT_EQ(answer, "abc");
  EXPECT_EQ(t.Row(3), "x? abc");
  EXPECT_EQ(t.console.screen.cursor(), (Cursor{Row{4}, Column{1}}));
}

// The 19-character prompt starts in column 70: 11 characters fill row 5 and 8 go to row 6.
// PrintText would have put a line end first.
TEST(ReadAnswers, PromptIsNotMovedToANewRowFirst) {
  Typing t;
  t.keys.Add("\r");
  t.console.screen.Place(Row{5}, Column{70});
  AskText(t.console, "GRAPHIC PLOT (Y/N) ");
  EXPECT_EQ(t.Row(5), std::string(69, ' ') + "GRAPHIC PLO");
  EXPECT_EQ(t.Row(6), "T (Y/N) ?");
  EXPECT_EQ(t.console.screen.cursor(), (Cursor{Row{7}, Column{1}}));
}

TEST(EditLine, BackspaceOnAnEmptyLineDoesNothing) {
  Typing t;
  // The literal is split because 5 is a hex digit and would be read as part of the \x1b escape.
  t.keys.Add(
      "\b\b\x1b"
      "5\r");
  t.console.screen.Place(Row{2}, Column{10});
  EditLine(t.console);
  EXPECT_EQ(t.console.line.text, "5");
  EXPECT_EQ(t.Row(2), std::string(9, ' ') + "5");
}

// With a in column 79 and b in column 80, c lands in row 8, column 1, so the second backspace must
// step back over the row boundary.
TEST(EditLine, BackspaceErasesAcrossTheStartOfARow) {
  Typing t;
  t.keys.Add("abc\b\b\r");
  t.console.screen.Place(Row{7}, Column{79});
  EditLine(t.console);
  EXPECT_EQ(t.console.line.text, "a");
  EXPECT_EQ(t.Row(7), std::string(78, ' ') + "a");
  EXPECT_EQ(t.Row(8), "");
  EXPECT_EQ(t.console.screen.cursor(), (Cursor{Row{7}, Column{80}}));
}

TEST(EditLine, EscErasesAnAnswerThatWrappedOntoTheNextRow) {
  Typing t;
  t.keys.Add(
      "0123456789\x1b"
      "Y\r");
  // The answer starts in column 77, so 0123 ends the row and 456789 wraps; Esc must erase both
  // parts yet stop short of the question mark.
  t.console.screen.Place(Row{10}, Column{75});
  t.console.screen.WriteChars("? ");
  EditLine(t.console);
  EXPECT_EQ(t.console.line.text, "Y");
  EXPECT_EQ(t.Row(10), std::string(74, ' ') + "? Y");
  EXPECT_EQ(t.Row(11), "");
  EXPECT_EQ(t.console.screen.cursor(), (Cursor{Row{10}, Column{78}}));
}

TEST(EditLine, CharacterInColumn80OfRow24LeavesAPendingWrapThatErasingResolves) {
  Typing t;
  t.keys.Add("z");
  t.console.screen.Place(Row{24}, Column{80});
  t.keys.Add("\b\r");
  EditLine(t.console);
  // The wrap scrolled once when the erase began; the erased cell is now row 23, column 80.
  EXPECT_EQ(t.Row(23), "");
  EXPECT_EQ(t.console.screen.cursor(), (Cursor{Row{23}, Column{80}}));
  EXPECT_EQ(t.console.line.text, "");
}

TEST(EditLine, The256thKeyIsIgnoredUntilABackspaceMakesRoom) {
  Typing t;
  // The 2 is dropped because 255 characters are held; the backspace then removes the last 1, and
  // the 3 takes its place.
  t.keys.Add(std::string(255, '1') + "2\b3\r");
  EditLine(t.console);
  EXPECT_EQ(t.console.line.text, std::string(254, '1') + "3");
}

TEST(EditLine, ControlCharactersAreEchoedThroughTheWriterAndStored) {
  Typing t;
  t.keys.Add("a\tb\r");
  EditLine(t.console);
  EXPECT_EQ(t.console.line.text, "a\tb");
  EXPECT_EQ(t.Row(1), "a       b");
}

TEST(EditLine, AKeyWithoutACharacterAddsNul) {
  Typing t;
  t.keys.Add("Y");
  t.keys.Add(CharacterKey(0));
  t.keys.Add("\r");
  const std::string answer = AskText(t.console, "");
  EXPECT_EQ(answer, std::string("Y\0", 2));
  EXPECT_FALSE(StringsEqual(answer, "Y"));
}

// The keys end: before any key of a line that ends the dialogue; within a line (even one erased
// again) the line is taken as if Enter had followed, and the next line meets the end.
TEST(EditLine, EndOfTheKeysTakesALineBegunAndEndsBeforeAnother) {
  struct Case {
    const char* keys;
    const char* taken;  // nullptr: the end comes before the line
  };
  for (const Case& c : {Case{"", nullptr}, Case{"12\r", "12"}, Case{"12", "12"}, Case{"1\b", ""},
                        Case{"ab\x1b"
                             "c",
                             "c"}}) {
    SCOPED_TRACE(c.keys);
    Typing t;
    t.keys.Add(c.keys);
    if (c.taken != nullptr) {
      EditLine(t.console);
      EXPECT_EQ(t.console.line.text, c.taken);
    }
    // After a taken line this is a second call on the same console, so the end of the keys is met
    // here and not earlier.
    EXPECT_THROW(EditLine(t.console), InputEnded);
  }
}

}  // namespace
}  // namespace zorvant
