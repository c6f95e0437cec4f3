// Typing and correcting an answer on the screen model.
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// One line typed and corrected: where it starts (after what is written there), the keys, and
// then the line's text, the rows it leaves (trailing blanks removed) and the cursor.
TEST(EditLine, TypesAndCorrectsTheLineOnTheScreen) {
  const struct {
    const char* name;
    Row row;
    Column column;
    std::string written;  // on the screen from there before the line begins
    std::string keys;     // a NUL stands for a key without a character
    std::string text;
    std::vector<std::pair<int, std::string>> rows;
    std::optional<Cursor> cursor;
  } cases[] = {
      {"BackspaceOnAnEmptyLineDoesNothing",
       Row{2},
       Column{10},
       "",
       "\b\b\x1b"
       "5\r",
       "5",
       {{2, std::string(9, ' ') + "5"}},
       std::nullopt},
      {"BackspaceErasesAcrossTheStartOfARow",
       Row{7},
       Column{79},
       "",
       "abc\b\b\r",
       "a",
       {{7, std::string(78, ' ') + "a"}, {8, ""}},
       Cursor{Row{7}, Column{80}}},
      {"EscErasesAnAnswerThatWrappedOntoTheNextRow",
       Row{10},
       Column{75},
       "? ",
       "0123456789\x1b"
       "Y\r",
       "Y",
       {{10, std::string(74, ' ') + "? Y"}, {11, ""}},
       Cursor{Row{10}, Column{78}}},
      // The wrap scrolled once when the erase began; the erased cell is now row 23, column 80.
      {"CharacterInColumn80OfRow24LeavesAPendingWrapThatErasingResolves",
       Row{24},
       Column{80},
       "",
       "z\b\r",
       "",
       {{23, ""}},
       Cursor{Row{23}, Column{80}}},
      {"The256thKeyIsIgnoredUntilABackspaceMakesRoom",
       Row{1},
       Column{1},
       "",
       std::string(255, '1') + "2\b3\r",
       std::string(254, '1') + "3",
       {},
       std::nullopt},
      {"ControlCharactersAreEchoedThroughTheWriterAndStored",
       Row{1},
       Column{1},
       "",
       "a\tb\r",
       "a\tb",
       {{1, "a       b"}},
       std::nullopt},
      {"AKeyWithoutACharacterAddsNul",
       Row{1},
       Column{1},
       "",
       std::string("Y\0\r", 3),
       std::string("Y\0", 2),
       {},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Typing t;
    t.keys.Add(c.keys);
    t.console.screen.Place(c.row, c.column);
    if (!c.written.empty()) t.console.screen.WriteChars(c.written);
    EditLine(t.console);
    EXPECT_EQ(t.console.line.text, c.text);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(t.Row(row), text) << "row " << row;
    if (c.cursor) {
      EXPECT_EQ(t.console.screen.cursor(), *c.cursor);
    }
  }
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
