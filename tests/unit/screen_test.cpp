// The wrap, scroll and control rules of the 25 x 80 screen model.
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "console/print.h"
#include "session.h"

namespace zorvant {
namespace {

using testing::Line;
using testing::TrimmedRow;

// Labels every row with its number so that scrolls show which rows moved.
void FillRows(Screen& screen) {
  // Each row is placed explicitly instead of being ended with LineEnd, which would scroll on row
  // 24 and shift the labels already written. The cursor is left on row 25, behind its label.
  for (int row = 1; row <= kRows; ++row) {
    screen.Place(Row{row}, Column{1});
    screen.WriteChars("row" + std::to_string(row));
  }
}

struct RowExpect {
  int row;
  // Compared with the trimmed row, so an empty text stands for a blank row.
  std::string text;
};

// One case: what is done to a fresh console, the rows to look at afterwards and the final cursor.
// Rows that are not listed are not checked, so a case names those that would betray a wrong
// scroll.
struct Scenario {
  const char* name;
  std::function<void(Console&)> act;
  std::vector<RowExpect> rows;
  struct {
    int row;
    int column;
    // True when column 80 has been filled and the move to the next line is held back until another
    // character comes. Cases that leave it out expect no wrap to be waiting.
    bool wrap_pending = false;
  } cursor;
};

using testing::PrintTo;

class ScreenRule : public ::testing::TestWithParam<Scenario> {};

TEST_P(ScreenRule, LeavesTheListedRowsAndCursor) {
  const Scenario& scenario = GetParam();
  // A new console for each case, so no text, cursor or waiting wrap carries over; the case that
  // moves left at home relies on the cursor starting at row 1, column 1.
  Console console;
  scenario.act(console);
  for (const RowExpect& expect : scenario.rows) {
    EXPECT_EQ(TrimmedRow(console.screen, expect.row), expect.text) << "row " << expect.row;
  }
  const auto& cursor = scenario.cursor;
  // The waiting wrap is part of the comparison: a cursor at row 24, column 80 with a wrap pending
  // differs from one merely standing there.
  EXPECT_EQ(console.screen.cursor(),
            (Cursor{Row{cursor.row}, Column{cursor.column}, cursor.wrap_pending}));
}

// Exactly one full row, so that what follows the 80th character decides whether and when the
// screen wraps or scrolls.
const std::string k80(80, 'x');

INSTANTIATE_TEST_SUITE_P(Rules, ScreenRule,
                         ::testing::Values(Scenario{"EightyOnRow10ThenLineEnd",
                                                    [](Console& c) {
                                                      // Above row 24 the wrap is not held back: the 80th
                                                      // character already takes the cursor to row 11, and
                                                      // the line end takes it on to row 12, leaving row 11
                                                      // empty.
                                                      c.screen.Place(Row{10}, Column{1});
                                                      c.screen.WriteChars(k80);
                                                      c.screen.LineEnd();
                                                    },
                                                    {{10, k80}, {11, ""}},
                                                    {12, 1}},
                                           Scenario{"EightyOnRow24WaitsThenLineEndScrollsTwice",
                                                    [](Console& c) {
                                                      // The 80th character on row 24 does not scroll yet.
                                                      // The line end first carries out the waiting wrap
                                                      // and then its own move, each with a scroll, so the
                                                      // text ends on row 22 and row3 at the top. Row 25
                                                      // takes no part in scrolling.
                                                      FillRows(c.screen);
                                                      c.screen.Place(Row{24}, Column{1});
                                                      c.screen.WriteChars(k80);
                                                      c.screen.LineEnd();
                                                    },
                                                    {{1, "row3"},
                                                     {21, "row23"},
                                                     {22, k80},
                                                     {23, ""},
                                                     {24, ""},
                                                     {25, "row25"}},
                                                    {24, 1}},
                                           Scenario{
                                               "EightyOneOnRow24ScrollsOnceWhileWriting",
                                               [](Console& c) {
                                                 // The 81st character releases the waiting wrap: one
                                                 // scroll lifts the full row to row 23, and the "y"
                                                 // goes to row 24, column 1, leaving the cursor in
                                                 // column 2.
                                                 FillRows(c.screen);
                                                 c.screen.Place(Row{24}, Column{1});
                                                 c.screen.WriteChars(k80 + "y");
                                               },
                                               {{1, "row2"}, {23, k80}, {24, "y"}, {25, "row25"}},
                                               {24, 2}},
                                           Scenario{
                                               "DigitsFromRow25Column75",
                                               [](Console& c) {
                                                 // The digits 0 to 5 fill columns 75 to 80 of row 25.
                                                 // The next one wraps to row 24, not past the bottom,
                                                 // after one scroll of rows 1 to 24, so 6789 stands
                                                 // there and the cursor is in column 5. Row 25 keeps
                                                 // its label and its six digits.
                                                 FillRows(c.screen);
                                                 c.screen.Place(Row{25}, Column{75});
                                                 c.screen.WriteChars("0123456789");
                                               },
                                               {{1, "row2"},
                                                {23, "row24"},
                                                {24, "6789"},
                                                {25, "row25" + std::string(69, ' ') + "012345"}},
                                               {24, 5}},
                                           Scenario{"DotOnRow25ThenLineEnd",
                                                    [](Console& c) {
                                                      // The dot replaces only the "r" of the label. A line
                                                      // end on row 25 scrolls the rows above it once and
                                                      // goes to row 24, so row 25 itself stays as written.
                                                      FillRows(c.screen);
                                                      c.screen.Place(Row{25}, Column{1});
                                                      c.screen.WriteChars(".");
                                                      c.screen.LineEnd();
                                                    },
                                                    {{1, "row2"},
                                                     {23, "row24"},
                                                     {24, ""},
                                                     {25, ".ow25"}},
                                                    {24, 1}},
                                           Scenario{"DotOnRow24ThenLineEnd",
                                                    [](Console& c) {
                                                      // A line end on row 24 scrolls once: the dot moves
                                                      // up to row 23 and the cursor stays on row 24, now
                                                      // blank.
                                                      c.screen.Place(Row{24}, Column{1});
                                                      c.screen.WriteChars(".");
                                                      c.screen.LineEnd();
                                                    },
                                                    {{23, "."}, {24, ""}},
                                                    {24, 1}},
                                           Scenario{"DotOnRow23ThenLineEndDoesNotScroll",
                                                    [](Console& c) {
                                                      // Row 23 is the last row whose line end just moves
                                                      // down; row1 still at the top shows that nothing
                                                      // scrolled.
                                                      FillRows(c.screen);
                                                      c.screen.Place(Row{23}, Column{1});
                                                      c.screen.WriteChars(".");
                                                      c.screen.LineEnd();
                                                    },
                                                    {{1, "row1"}, {23, ".ow23"}},
                                                    {24, 1}},
                                           Scenario{"PendingWrapDroppedByPlacing",
                                                    [](Console& c) {
                                                      // Placing the cursor cancels the wrap left by the
                                                      // full row 24. Otherwise the "z" would scroll the
                                                      // screen first; instead it lands in column 5 of row
                                                      // 5, right behind the four characters of the label.
                                                      FillRows(c.screen);
                                                      c.screen.Place(Row{24}, Column{1});
                                                      c.screen.WriteChars(k80);
                                                      c.screen.Place(Row{5}, Column{5});
                                                      c.screen.WriteChars("z");
                                                    },
                                                    {{1, "row1"}, {5, "row5z"}, {24, k80}},
                                                    {5, 6}},
                                           Scenario{"EmptyRequestKeepsPendingWrap",
                                                    [](Console& c) {
                                                      // Only an actual character releases the wrap. An
                                                      // empty string has none, so the cursor still waits
                                                      // at row 24, column 80.
                                                      c.screen.Place(Row{24}, Column{1});
                                                      c.screen.WriteChars(k80);
                                                      c.screen.WriteChars("");
                                                    },
                                                    {{24, k80}},
                                                    {24, 80, true}},
                                           Scenario{"CharacterInColumn80OfRow25WrapsToPendingRow24",
                                                    [](Console& c) {
                                                      // The character is written on row 25, but the wrap
                                                      // then waits on row 24, where the text would go on.
                                                      // Nothing scrolls until a further character comes,
                                                      // so row1 and row24 are still in place.
                                                      FillRows(c.screen);
                                                      c.screen.Place(Row{25}, Column{80});
                                                      c.screen.WriteChars("!");
                                                    },
                                                    {{1, "row1"}, {24, "row24"}},
                                                    {24, 80, true}},
                                           Scenario{"TabStopsAndTabFromColumn73",
                                                    [](Console& c) {
                                                      // The stops lie eight columns apart, at 1, 9, 17 and
                                                      // so on up to 73. From column 2 the tab goes to 9,
                                                      // which leaves seven blanks after the "a". From
                                                      // column 74 there is no stop left in the row, so the
                                                      // "c" starts row 5.
                                                      c.screen.Place(Row{3}, Column{1});
                                                      c.screen.WriteChars("a\tb");
                                                      c.screen.Place(Row{4}, Column{74});
                                                      c.screen.WriteChars("\tc");
                                                    },
                                                    {{3, "a       b"}, {5, "c"}},
                                                    {5, 2}},
                                           Scenario{"TabsFromTheSecondStopOn",
                                                    [](Console& c) {
                                                      // A tab that starts on a stop moves on to the next
                                                      // one, from 9 to 17, while one from column 16 moves
                                                      // a single column. Both letters therefore follow 16
                                                      // blanks.
                                                      c.screen.Place(Row{3}, Column{9});
                                                      c.screen.WriteChars("\tb");
                                                      c.screen.Place(Row{4}, Column{16});
                                                      c.screen.WriteChars("\tc");
                                                    },
                                                    {{3, std::string(16, ' ') + "b"},
                                                     {4, std::string(16, ' ') + "c"}},
                                                    {4, 18}},
                                           Scenario{"TabFromColumn73OnRow24LeavesAPendingWrap",
                                                    [](Console& c) {
                                                      // Column 73 is the last stop, so this tab runs to
                                                      // the end of the row. On row 24 that leaves the same
                                                      // waiting wrap as a character in column 80, and no
                                                      // scroll.
                                                      c.screen.Place(Row{24}, Column{73});
                                                      c.screen.WriteChars("\t");
                                                    },
                                                    {},
                                                    {24, 80, true}},
                                           Scenario{
                                               "CursorMovesAndHome",
                                               [](Console& c) {
                                                 c.screen.Place(Row{2}, Column{80});
                                                 c.screen.WriteChars(
                                                     "\x1c");  // right from column 80: next row
                                                 c.screen.WriteChars(
                                                     "\x1d");  // left from column 1: row above,
                                                               // column 80
                                                 c.screen.WriteChars(
                                                     "\x1e\x1e\x1e");  // up, stops at row 1
                                                 // The moves led from row 2, column 80 to row 3,
                                                 // column 1, back again, and up to row 1, where the
                                                 // second and third up did nothing. The "A" fills
                                                 // column 80 there and wraps at once to row 2.
                                                 c.screen.WriteChars("A");
                                               },
                                               {{1, std::string(79, ' ') + "A"}},
                                               {2, 1}},
                                           Scenario{"RightAndDownStopOnTheLastRows",
                                                    [](Console& c) {
                                                      // Neither move leaves row 24: right has no next row
                                                      // to go to and down stops here. Unlike a written
                                                      // character, a cursor move at column 80 leaves no
                                                      // wrap waiting.
                                                      c.screen.Place(Row{24}, Column{80});
                                                      c.screen.WriteChars("\x1c\x1f");
                                                    },
                                                    {},
                                                    {24, 80}},
                                           Scenario{"LeftFromRow2Column1GoesToRow1Column80",
                                                    [](Console& c) {
                                                      // Left from column 1 goes back to the end of the row
                                                      // above.
                                                      c.screen.Place(Row{2}, Column{1});
                                                      c.screen.WriteChars("\x1d");
                                                    },
                                                    {},
                                                    {1, 80}},
                                           Scenario{"LeftFromRow25Column1GoesToRow24Column80",
                                                    [](Console& c) {
                                                      // The same backward step works from row 25, although
                                                      // written text never runs from row 24 down into it.
                                                      c.screen.Place(Row{25}, Column{1});
                                                      c.screen.WriteChars("\x1d");
                                                    },
                                                    {},
                                                    {24, 80}},
                                           Scenario{"LeftAtHomeDoesNothing",
                                                    [](Console& c) { c.screen.WriteChars("\x1d"); },
                                                    {},
                                                    {1, 1}},
                                           Scenario{"ControlCodesWithoutActionAreStored",
                                                    [](Console& c) {
                                                      // Both codes are kept as characters, one column
                                                      // each, which puts the cursor in column 3.
                                                      c.screen.WriteChars(
                                                          std::string("\x01\x1b", 2));
                                                    },
                                                    {{1, "\x01\x1b"}},
                                                    {1, 3}},
                                           Scenario{"FormFeedClearsAndHomeGoesHome",
                                                    [](Console& c) {
                                                      // Code 0x0c also blanks row 25, which scrolling
                                                      // leaves alone. Code 0x0b brings the cursor back
                                                      // from row 9 to row 1, column 1, where the "H" is
                                                      // then written.
                                                      FillRows(c.screen);
                                                      c.screen.Place(Row{9}, Column{9});
                                                      c.screen.WriteChars("\x0c");
                                                      c.screen.Place(Row{9}, Column{9});
                                                      c.screen.WriteChars("\x0bH");
                                                    },
                                                    {{1, "H"}, {25, ""}},
                                                    {1, 2}}),
                         testing::CaseName());

TEST(Screen, ScrollAndClearAreAnnouncedBeforeTheyHappen) {
  struct Recorder : ScreenListener {
    // Called while the old rows are still in place, so row 1 is the row about to be lost. Four
    // characters are enough for the labels row1 and row2 expected here.
    void BeforeScroll(const Screen& screen) override {
      seen.push_back("scroll:" + screen.RowText(Row{1}).substr(0, 4));
    }
    void BeforeClear(const Screen& screen) override {
      seen.push_back("clear:" + screen.RowText(Row{1}).substr(0, 4));
    }
    void Beep() override { seen.emplace_back("beep"); }
    std::vector<std::string> seen;
  } recorder;
  Screen screen;
  // The screen is given only a pointer to the recorder, which is declared before the screen and so
  // outlives it.
  screen.AddListener(&recorder);
  FillRows(screen);
  screen.Place(Row{24}, Column{1});
  // The line end on row 24 causes the one scroll, announced while row1 is still at the top. When
  // the clear comes, row2 has moved up, which is why the two entries name different rows.
  screen.LineEnd();
  screen.WriteChars("\a");
  screen.Clear();
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"scroll:row1", "beep", "clear:row2"}));
}

}  // namespace
}  // namespace zorvant
