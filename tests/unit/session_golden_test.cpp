// Whole sessions through the real key path: the worked examples of the system 1/(s + 1), time
// limit 100, fast, shown as plots and as the paged table.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "plot_picture.h"
#include "present/plot.h"
#include "session.h"

namespace zorvant {
namespace {

using testing::Line;
using testing::TrimmedRow;

using testing::Session;

// Kind, order 1, numerator 0 1, denominator 1 1, then time limit 100, fast.
const std::string kStepRun = "2\r1\r0\r1\r1\r1\r100\rF\r";
const std::string kImpulseRun = "1\r1\r0\r1\r1\r1\r100\rF\r";

using testing::PlotAxes;
using testing::PlotPicture;
using testing::WithStars;

// Stars of columns 1-8 on rows 7, 2, 1, 3, 5, 5, 4, 3, the rest on row 4; full scale 1.375.
const PlotPicture kWorkedStepPlot = WithStars(PlotAxes("1.375"), {7, 2, 1, 3, 5, 5, 4, 3}, 4);

// Stars of columns 1-10 on rows 4, 1, 9, 15, 14, 10, 9, 10, 12, 12, the rest on the time axis;
// the star of column 5 stands in the second label line. Full scale 0.75.
const PlotPicture kWorkedImpulsePlot =
    WithStars(PlotAxes(".75"), {4, 1, 9, 15, 14, 10, 9, 10, 12, 12}, 11);

// The plot-path question on row 24 from column 15, "? " right after it.
const std::string kPlotQuestion = std::string(14, ' ') + "DO YOU WISH A NEW PLOT (Y/N) ?";

void ExpectPicture(const Session& s, const PlotPicture& picture, int last_row = 25) {
  for (int row = 1; row <= last_row; ++row) {
    EXPECT_EQ(s.Row(row), picture[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
}

// Passes the session's scripted keys on and keeps the screen as it stood at each request.
class RecordingKeys : public KeySource {
 public:
  RecordingKeys(KeySource& keys, const Screen& screen) : keys_(keys), screen_(screen) {}
  Key NextKey() override {
    screens.push_back(screen_);
    return keys_.NextKey();
  }
  std::vector<Screen> screens;

 private:
  KeySource& keys_;
  const Screen& screen_;
};

struct PlotCase {
  const char* name;
  const std::string& run;
  const PlotPicture& picture;
  Cursor after_plot;
};

const PlotCase kPlotCases[] = {
    {"step", kStepRun, kWorkedStepPlot, {Row{6}, Column{1}}},
    {"impulse", kImpulseRun, kWorkedImpulsePlot, {Row{13}, Column{1}}},
};

// The keys end at the plot question; the plot is then drawn on what the dialogue computed, so
// the cursor can be seen before the plot-path question moves it.
TEST(SessionGolden, DrawsTheWorkedPlotsAndLeavesTheCursorAfterThem) {
  for (const PlotCase& c : kPlotCases) {
    SCOPED_TRACE(c.name);
    Session s{c.run};
    s.Run();
    DrawPlot(s.console, s.state);
    ExpectPicture(s, c.picture);
    EXPECT_EQ(s.cursor(), c.after_plot);
  }
}

TEST(SessionGolden, DrawsTheWorkedPlotsWithThePlotPathQuestion) {
  for (const PlotCase& c : kPlotCases) {
    SCOPED_TRACE(c.name);
    Session s{c.run + "Y\r"};
    s.Run();  // the keys end at the question
    ExpectPicture(s, c.picture, 23);
    EXPECT_EQ(s.Row(24), kPlotQuestion);
    EXPECT_EQ(s.Row(25), ".");
    EXPECT_EQ(s.cursor(), (Cursor{Row{24}, Column{46}}));
  }
}

// The line end after the answer on row 24 scrolls rows 1-24 up by one; row 25 stays.
TEST(SessionGolden, PlotShiftsUpOneRowAfterThePlotPathAnswer) {
  Session s{kStepRun + "Y\rN\r"};
  EXPECT_EQ(s.Run(), kNormalEnd);
  for (int row = 1; row <= 22; ++row) {
    EXPECT_EQ(s.Row(row), kWorkedStepPlot[static_cast<std::size_t>(row)]) << "row " << row;
  }
  EXPECT_EQ(s.Row(23), kPlotQuestion + " N");
  EXPECT_EQ(s.Row(24), "");
  EXPECT_EQ(s.Row(25), ".");
  EXPECT_EQ(s.cursor(), (Cursor{Row{24}, Column{1}}));
}

std::string TableRow(std::string_view value, int time) {
  return Line({{1, value}, {15, " " + std::to_string(time) + " "}});
}

TEST(SessionGolden, ShowsTheWorkedStepTable) {
  Session s{kStepRun + "N\rN\r" + std::string(6, '\r') + "N\r"};
  RecordingKeys keys(s.keys, s.console.screen);
  s.console.keys = &keys;
  EXPECT_EQ(s.Run(), kNormalEnd);

  // The first pause: the header on row 9, Y(0..13) on rows 10 to 23, the pause on row 24.
  const Screen* first_pause = nullptr;
  for (const Screen& screen : keys.screens) {
    if (TrimmedRow(screen, 24) == " PRESS ENTER TO CONTINUE?") {
      first_pause = &screen;
      break;
    }
  }
  ASSERT_NE(first_pause, nullptr);
  EXPECT_EQ(TrimmedRow(*first_pause, 8), " DISPLAY ONLY THE MAXIMUM - MINIMUM (Y/N) ? N");
  EXPECT_EQ(TrimmedRow(*first_pause, 9), Line({{1, "VALUE"}, {15, "TIME"}}));
  const std::string_view first_values[] = {" .5 ",     " 1.25 ",    " 1.375 ",     " 1.0625 ",
                                           " .84375 ", " .890625 ", " 1.0234375 ", " 1.06640625 "};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(TrimmedRow(*first_pause, 10 + k), TableRow(first_values[k], k)) << k;
  }

  // The end: the last 12 rows after the sixth pause, the summary and the table-path question.
  // From sample 48 on the response has settled at exactly 1, a fixed point of the step.
  std::array<std::string, 25> end;
  for (int k = 83; k <= 88; ++k) end[static_cast<std::size_t>(k - 83)] = TableRow(" 1 ", k);
  end[6] = " PRESS ENTER TO CONTINUE?";
  for (int k = 89; k <= 100; ++k) end[static_cast<std::size_t>(k - 82)] = TableRow(" 1 ", k);
  end[19] = "";
  end[20] = Line({{1, "MAXIMUM = "}, {11, " 1.375 "}, {29, "TIME"}, {33, " 2 "}});
  end[21] = Line({{1, "MINIMUM ="}, {10, " 0 "}, {15, "TIME"}, {19, " 0 "}});
  end[22] = "DO YOU WISH A NEW PLOT (Y/N)? N";
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(s.Row(row), end[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  EXPECT_EQ(s.cursor(), (Cursor{Row{24}, Column{1}}));
}

// -1/(s + 1): the step response never rises above zero, so the maximum keeps its start.
TEST(SessionGolden, ShowsTheSummaryAloneOfANeverPositiveResponse) {
  Session s{"2\r1\r0\r-1\r1\r1\r100\rF\rN\rY\rN\r"};
  EXPECT_EQ(s.Run(), kNormalEnd);
  EXPECT_EQ(s.Row(12), " DISPLAY ONLY THE MAXIMUM - MINIMUM (Y/N) ? Y");
  EXPECT_EQ(s.Row(13), "");
  EXPECT_EQ(s.Row(14), Line({{1, "MAXIMUM = "}, {11, " 0 "}, {15, "TIME"}, {19, " 0 "}}));
  EXPECT_EQ(s.Row(15), Line({{1, "MINIMUM ="}, {10, "-1.375 "}, {29, "TIME"}, {33, " 2 "}}));
  EXPECT_EQ(s.Row(16), "DO YOU WISH A NEW PLOT (Y/N)? N");
  EXPECT_EQ(s.cursor(), (Cursor{Row{17}, Column{1}}));
}

}  // namespace
}  // namespace zorvant
