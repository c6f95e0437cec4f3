#include "present/table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "session.h"

namespace zorvant {
namespace {

using testing::Line;
using testing::TrimmedRow;

// The number text of a whole number: sign blank, digits, trailing blank.
std::string Whole(int value) {
  return " " + std::to_string(value) + " ";
}

// A table row of two whole numbers short enough for the time to stand in column 15.
std::string WholeRow(int value, int time) {
  return Line({{1, Whole(value)}, {15, Whole(time)}});
}

const std::string kPauseLine = " PRESS ENTER TO CONTINUE?";

// Answers every pause with Enter and keeps the screen as it stood when the key was asked for.
class PauseRecorder : public KeySource {
 public:
  explicit PauseRecorder(const Screen& screen) : screen_(screen) {}
  Key NextKey() override {
    if (screens.size() >= kMostPauses) return kEndOfInputKey;
    screens.push_back(screen_);
    return kEnterKey;
  }
  std::vector<Screen> screens;

 private:
  static constexpr std::size_t kMostPauses = 20;
  const Screen& screen_;
};

struct TableRun {
  TableRun(int16_t nsteps, float dt) {
    console.keys = &keys;
    s.NSTEPS = nsteps;
    s.DT = dt;
  }
  // Y(K) = K, so each row tells which sample it shows.
  void NumberTheSamples() {
    for (std::size_t k = 0; k < s.Y.size(); ++k) s.Y[k] = static_cast<float>(k);
  }

  Console console;
  ProgramState s;
  PauseRecorder keys{console.screen};
};

TEST(ShowTableAndSummary, PausesAfterRows14_29_44_59_74_89AndNotAfterTheLast) {
  TableRun run(100, 1);
  run.NumberTheSamples();
  ShowTableAndSummary(run.console, run.s);

  const std::vector<int> last_rows = {14, 29, 44, 59, 74, 89};
  ASSERT_EQ(run.keys.screens.size(), last_rows.size());

  // The first page: the header and 14 rows from the top, the pause line below them.
  const Screen& first = run.keys.screens[0];
  EXPECT_EQ(TrimmedRow(first, 1), Line({{1, "VALUE"}, {15, "TIME"}}));
  for (int j = 0; j <= 13; ++j) EXPECT_EQ(TrimmedRow(first, 2 + j), WholeRow(j, j)) << j;
  EXPECT_EQ(TrimmedRow(first, 16), kPauseLine);
  EXPECT_EQ(first.cursor(), (Cursor{Row{16}, Column{27}}));

  // Every later page: 15 rows between the previous pause line and this one, on row 24.
  for (std::size_t page = 1; page < last_rows.size(); ++page) {
    const Screen& screen = run.keys.screens[page];
    const int last_j = last_rows[page] - 1;
    EXPECT_EQ(TrimmedRow(screen, 24), kPauseLine) << page;
    EXPECT_EQ(screen.cursor(), (Cursor{Row{24}, Column{27}})) << page;
    for (int r = 0; r < 15; ++r) {
      EXPECT_EQ(TrimmedRow(screen, 23 - r), WholeRow(last_j - r, last_j - r)) << page << " " << r;
    }
    EXPECT_EQ(TrimmedRow(screen, 8), kPauseLine) << page;
  }

  // The last 12 rows run straight into the summary.
  const Screen& end = run.console.screen;
  EXPECT_EQ(TrimmedRow(end, 8), kPauseLine);
  for (int j = 89; j <= 100; ++j) EXPECT_EQ(TrimmedRow(end, 9 + j - 89), WholeRow(j, j)) << j;
  EXPECT_EQ(TrimmedRow(end, 21), "");
  EXPECT_EQ(end.cursor(), (Cursor{Row{24}, Column{1}}));
  EXPECT_EQ(run.s.J, 101);
  EXPECT_EQ(run.s.K, 100);
  EXPECT_EQ(run.s.T, 100.0F);
  EXPECT_EQ(run.s.PAGECOUNT, 12.0F);
}

TEST(ShowTableAndSummary, AccurateRunShowsEveryTenthSample) {
  TableRun run(1000, 0.25F);
  run.NumberTheSamples();
  ShowTableAndSummary(run.console, run.s);

  // Row J shows Y(10 J) = 10 J at 10 J x 0.25 = 2.5 J.
  const auto row = [](int j) {
    const std::string time =
        j % 2 == 0 ? Whole(j * 5 / 2) : " " + std::to_string(j * 5 / 2) + ".5 ";
    return Line({{1, Whole(10 * j)}, {15, time}});
  };
  ASSERT_EQ(run.keys.screens.size(), 6U);
  for (int j = 0; j <= 13; ++j) EXPECT_EQ(TrimmedRow(run.keys.screens[0], 2 + j), row(j)) << j;
  EXPECT_EQ(TrimmedRow(run.console.screen, 20), row(100));
  EXPECT_EQ(run.s.K, 1000);
  EXPECT_EQ(run.s.T, 250.0F);
}

// A value text of up to 13 characters keeps the time in column 15; from 14 on it moves to 29.
TEST(ShowTableAndSummary, LongValueMovesItsTimeToTheNextZone) {
  struct Case {  // NOLINT(clang-analyzer-optin.performance.Padding)
    float value;
    std::string_view text;
    int time_column;
  };
  const Case cases[] = {
      {68719476736.0F, " 68719476736 ", 15},    // 2^36, 13 characters
      {-68719476736.0F, "-68719476736 ", 15},   // 13 characters
      {137438953472.0F, " 137438953472 ", 29},  // 2^37, 14 characters
      {0.1F, " .1000000014901161 ", 29},        // 19 characters
  };
  for (const Case& c : cases) {
    TableRun run(100, 1);
    run.s.Y[0] = c.value;
    ShowTableAndSummary(run.console, run.s);
    ASSERT_FALSE(run.keys.screens.empty());
    EXPECT_EQ(TrimmedRow(run.keys.screens[0], 2), Line({{1, c.text}, {c.time_column, " 0 "}}))
        << c.text;
  }
}

TEST(ShowSummary, WritesOneEmptyLineThenTheTwoLinesInTheirColumns) {
  struct Case {
    float ymax, tymax, ymin, tymin;
    std::string max_line, min_line;
  };
  const Case cases[] = {
      // "MAXIMUM = " takes 10 columns and "MINIMUM =" 9: the labels differ by that blank.
      {1, 2, -1, 3, Line({{1, "MAXIMUM = "}, {11, " 1 "}, {15, "TIME"}, {19, " 2 "}}),
       Line({{1, "MINIMUM ="}, {10, "-1 "}, {15, "TIME"}, {19, " 3 "}})},
      // A response that never rises above zero keeps the starting maximum 0 at time 0; a
      // minimum text that reaches column 17 moves "TIME" to column 29.
      {0, 0, -1.375F, 2, Line({{1, "MAXIMUM = "}, {11, " 0 "}, {15, "TIME"}, {19, " 0 "}}),
       Line({{1, "MINIMUM ="}, {10, "-1.375 "}, {29, "TIME"}, {33, " 2 "}})},
  };
  for (const Case& c : cases) {
    TableRun run(100, 1);
    run.s.YMAX = c.ymax;
    run.s.TYMAX = c.tymax;
    run.s.YMIN = c.ymin;
    run.s.TYMIN = c.tymin;
    ShowSummary(run.console, run.s);
    EXPECT_EQ(TrimmedRow(run.console.screen, 1), "");
    EXPECT_EQ(TrimmedRow(run.console.screen, 2), c.max_line);
    EXPECT_EQ(TrimmedRow(run.console.screen, 3), c.min_line);
    EXPECT_EQ(TrimmedRow(run.console.screen, 4), "");
    EXPECT_EQ(run.console.screen.cursor(), (Cursor{Row{4}, Column{1}}));
    EXPECT_TRUE(run.keys.screens.empty());  // no pause
  }
}

}  // namespace
}  // namespace zorvant
