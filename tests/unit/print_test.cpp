// The print operations over the screen model: the fit rule, print zones, tabs, placing the
// cursor, and the error row.
#include "console/print.h"

#include <gtest/gtest.h>

#include <string>

#include "console/error_stop.h"
#include "session.h"
#include "stop_raised.h"

namespace zorvant {
namespace {

// Each test puts the cursor of a fresh Console somewhere, runs a print operation, and compares the
// cursor and the cells it left. Rows are compared without their trailing blanks, so blanks written
// over old text are checked cell by cell. A wrap still pending after column 80 of row 24 or 25 has
// its own cursor value, kWrapPending. Error stops are caught as values, so number and position are
// compared together.
std::string Trimmed(const Console& console, int row) {
  return testing::TrimmedRow(console.screen, row);
}

// From column 70 there are 11 cells left, 70 to 80. A text of 11 fits exactly and stays; one of 12
// would need column 81, so it starts on row 6 and leaves the cursor in column 13.
TEST(PrintText, FollowsTheFitRuleAtColumn70) {
  struct Case {
    int length;
    int row;
    Position text_start;
    Cursor after;
  };
  const Case cases[] = {
      // does not fit: a line end first
      {12, 5, {Row{6}, Column{1}}, {Row{6}, Column{13}}},
      // ends in column 80
      {11, 5, {Row{5}, Column{70}}, {Row{6}, Column{1}}},
      // ends in column 80 of row 24: the wrap is pending
      {11, 24, {Row{24}, Column{70}}, testing::kWrapPending},
      {11, 25, {Row{25}, Column{70}}, testing::kWrapPending},
  };
  for (const Case& c : cases) {
    Console console;
    console.screen.Place(Row{c.row}, Column{70});
    PrintText(console, std::string(static_cast<std::size_t>(c.length), 'a'));
    EXPECT_EQ(console.screen.cursor(), c.after) << c.length << " on row " << c.row;
    EXPECT_EQ(console.screen.At(c.text_start.row, c.text_start.column).code, 'a');
  }
}

// A text longer than 80 would not fit on the next row either, so it starts where the cursor is: 21
// characters in columns 60 to 80, then 60 on row 4.
TEST(PrintText, OverlongTextGetsNoLineEndFirst) {
  Console console;
  console.screen.Place(Row{3}, Column{60});
  PrintText(console, std::string(81, 'b'));
  EXPECT_EQ(Trimmed(console, 3), std::string(59, ' ') + std::string(21, 'b'));
  EXPECT_EQ(Trimmed(console, 4), std::string(60, 'b'));
  EXPECT_EQ(console.screen.cursor(), (Cursor{Row{4}, Column{61}}));
}

TEST(PrintText, EmptyTextWritesNothingAndKeepsAPendingWrap) {
  Console console;
  console.screen.Place(Row{24}, Column{1});
  PrintText(console, std::string(80, 'c'));
  PrintText(console, "");
  EXPECT_EQ(console.screen.cursor(), testing::kWrapPending);
}

// While a wrap is pending the fit rule reckons from column 0: a text that fits on a row gets no
// line end first, and only the pending scroll happens.
TEST(PrintText, AfterAPendingWrapStartsTheTextOnRow24WithOneScroll) {
  Console console;
  console.screen.Place(Row{24}, Column{1});
  PrintText(console, std::string(80, 'c'));
  PrintText(console, std::string(80, 'd'));
  // One scroll moves the c row from 24 to 23; a line end before the d text would have scrolled it
  // further.
  EXPECT_EQ(Trimmed(console, 23), std::string(80, 'c'));
  EXPECT_EQ(Trimmed(console, 24), std::string(80, 'd'));
  EXPECT_EQ(console.screen.cursor(), testing::kWrapPending);
}

// Zones start at columns 1, 15, 29, 43 and 57. A cursor already on a zone start still moves on, so
// 15 goes to 29. From column 57 onwards the next zone is column 1 of the next row.
TEST(NextZone, ReachesTheNextZoneFromEachStart) {
  const struct {
    int from;
    int to_row;
    int to_column;
  } cases[] = {{1, 2, 15},  {6, 2, 15},  {14, 2, 15}, {15, 2, 29},
               {20, 2, 29}, {56, 2, 57}, {57, 3, 1},  {80, 3, 1}};
  for (const auto& c : cases) {
    Console console;
    console.screen.Place(Row{2}, Column{1});
    // The row is filled first, so that blanks written by NextZone can be told from cells it merely
    // skipped.
    console.screen.WriteChars(std::string(80, '#'));
    console.screen.Place(Row{2}, Column{c.from});
    NextZone(console);
    EXPECT_EQ(console.screen.cursor(), (Cursor{Row{c.to_row}, Column{c.to_column}}))
        << "from column " << c.from;
    if (c.to_row == 2) {  // the blanks overwrite what the cells held
      EXPECT_EQ(console.screen.At(Row{2}, Column{c.to_column - 1}).code, ' ');
      EXPECT_EQ(console.screen.At(Row{2}, Column{c.from}).code, ' ');
    }
  }
}

// A cursor at or past the target takes a line end first: 10 from column 10 gives row 6, column 10.
// A target beyond the row is reduced by the width, so 85 becomes column 5. Both 0 and 300 end up
// in column 1 of the next row.
TEST(TabTo, BlanksUpToTheColumnWithALineEndWhenAlreadyThere) {
  const struct {
    int from;
    int16_t n;
    int to_row;
    int to_column;
  } cases[] = {{1, 20, 5, 20}, {10, 10, 6, 10}, {11, 10, 6, 10},
               {1, 85, 5, 5},  {1, 0, 6, 1},    {3, 300, 6, 1}};
  for (const auto& c : cases) {
    Console console;
    console.screen.Place(Row{5}, Column{c.from});
    TabTo(console, c.n);
    EXPECT_EQ(console.screen.cursor(), (Cursor{Row{c.to_row}, Column{c.to_column}}))
        << "tab " << c.n << " from " << c.from;
  }
}

TEST(PlaceCursor, InsideTheScreenMovesOutsideStopsWithError5) {
  Console console;
  PlaceCursor(console, 25, 80, 401);
  EXPECT_EQ(console.screen.cursor(), (Cursor{Row{25}, Column{80}}));
  // The first four cases break one limit each, by one, so rows 1 to 25 and columns 1 to 80 are
  // each checked at both ends.
  const struct { int16_t row, column; } outside[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-1, -1}};
  for (const auto& c : outside) {
    EXPECT_EQ(testing::StopRaisedBy([&] { PlaceCursor(console, c.row, c.column, 402); }),
              (ErrorStopUnwind{kErrorInvalid, 402}))
        << c.row << "," << c.column;
    // A refused call must leave the cursor where the last accepted one put it.
    EXPECT_EQ(console.screen.cursor(), (Cursor{Row{25}, Column{80}}));
  }
}

TEST(ClearScreen, BlanksRow25AndGoesHome) {
  Console console;
  console.screen.Place(Row{25}, Column{1});
  console.screen.WriteChars("bottom");
  ClearScreen(console);
  EXPECT_EQ(Trimmed(console, 25), "");
  EXPECT_EQ(console.screen.cursor(), (Cursor{Row{1}, Column{1}}));
}

TEST(ErrorStop, ShowsTheFirstFaultNotTheNumberPassed) {
  FaultRecord fault;
  RecordFault(fault, kErrorOverflow);
  RecordFault(fault, kErrorDivision);  // a later fault leaves the first in place
  // The overflow was recorded first, so it replaces the kErrorArraySize passed here; the position
  // 7 still comes from the call.
  EXPECT_EQ(testing::StopRaisedBy([&] { ErrorStop(fault, kErrorArraySize, 7); }),
            (ErrorStopUnwind{kErrorOverflow, 7}));
}

TEST(ErrorStop, PutsItsMessageRowBelowTheCursorWhereverItStands) {
  const std::string message = "Error 11  at pgm-ctr: 1234";
  const struct {
    Position at;
    int message_row;
    bool scrolled;
  } cases[] = {{{Row{10}, Column{1}}, 11, false},
               {{Row{10}, Column{40}}, 11, false},
               {{Row{24}, Column{5}}, 24, true},
               {{Row{25}, Column{5}}, 24, true}};
  for (const auto& c : cases) {
    Console console;
    console.screen.Place(Row{1}, Column{1});
    console.screen.WriteChars("top");
    console.screen.Place(Row{10}, Column{1});
    console.screen.WriteChars("ten");
    console.screen.Place(c.at.row, c.at.column);
    ShowErrorStop(console.screen, ErrorStopUnwind{11, 1234});
    EXPECT_EQ(Trimmed(console, c.message_row), message) << "from row " << c.at.row.number();
    EXPECT_EQ(console.screen.cursor(), (Cursor{Row{c.message_row}, Column{28}}));
    // The text on row 1 tells whether the screen scrolled: from row 24 or 25 there is no room
    // below, so everything moves up and the message takes row 24.
    EXPECT_EQ(Trimmed(console, 1), c.scrolled ? "" : "top");
    if (!c.scrolled) {
      EXPECT_EQ(Trimmed(console, 10), "ten");
    }
  }
}

}  // namespace
}  // namespace zorvant
