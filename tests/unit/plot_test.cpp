#include "present/plot.h"

#include <gtest/gtest.h>

#include <string>

#include "plot_picture.h"
#include "session.h"

namespace zorvant {
namespace {

using testing::Line;
using testing::TrimmedRow;

// The row of the one star in `column`; 0 when there is none or more than one.
int StarRow(const Screen& screen, int column) {
  int found = 0;
  for (int row = 1; row <= kRows; ++row) {
    if (screen.At(Row{row}, Column{column}).code != '*') continue;
    if (found != 0) return 0;
    found = row;
  }
  return found;
}

struct PlotRun {
  PlotRun() {
    s.NSTEPS = 100;
    s.TLIMIT = 100;
  }
  void Draw() { DrawPlot(console, s); }

  Console console;
  ProgramState s;
};

// An extreme after column 80's sample sets the scale but is not drawn, so every drawn star
// stands on the zero row over the time axis and the rest of the picture shows.
TEST(DrawPlot, AxesTicksAndLabelsComeOutOfTheScrollingRules) {
  PlotRun run;
  run.s.Y[90] = 2;
  run.s.YMAX = 2;
  run.s.YMIN = 0;
  run.Draw();
  const testing::PlotPicture axes_with_stars_on_row_11 =
      testing::WithStars(testing::PlotAxes("2"), {}, 11);
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(TrimmedRow(run.console.screen, row), axes_with_stars_on_row_11[row - 1])
        << "row " << row;
  }
  EXPECT_EQ(run.s.SCALE, 2.0F);
  EXPECT_EQ(run.s.J, 80);
  // Two rows below the star of column 80.
  EXPECT_EQ(run.console.screen.cursor(), (Cursor{Row{13}, Column{1}}));
}

// A response that is zero throughout has no full scale: the stars stay on the zero row and the
// label shows 0, with no error stop.
TEST(DrawPlot, ZeroResponsePlotsEveryStarOnTheZeroRow) {
  PlotRun run;
  EXPECT_NO_THROW(run.Draw());
  EXPECT_EQ(run.s.SCALE, 0.0F);
  EXPECT_EQ(TrimmedRow(run.console.screen, 11), std::string(80, '*'));
  EXPECT_EQ(TrimmedRow(run.console.screen, 13), ".   MAX. = 0");
  EXPECT_EQ(run.console.screen.cursor(), (Cursor{Row{13}, Column{1}}));
  EXPECT_EQ(run.console.fault.PendingFault, 0);
}

// 11 - floor(0.5 + 10 * Y / SCALE), worked in the extended format: halves go up a row.
TEST(DrawPlot, StarRowRoundsHalfRowsUpward) {
  struct Case {
    float scale;
    float sample;
    int row;
  };
  const Case cases[] = {
      // Full scale 10: one row per unit, +10 on row 1, -10 on row 21.
      {10, 0.5F, 10},
      {10, -0.5F, 11},
      {10, 0.49F, 11},
      {10, -10, 21},
      {10, 10, 1},
      {10, 0, 11},
      {10, -9.5F, 20},
      {10, 9.5F, 1},
      // Just below a half row: 10 x Y rounded to single would be the half itself, a row higher.
      {3, 0.45F, 10},
      {3, 1.05F, 8},
      {3, -0.15F, 12},
      // 10 x Y beyond the single range.
      {3E38F, 3E38F, 1},
  };
  for (const Case& c : cases) {
    PlotRun run;
    run.s.YMAX = c.scale;
    run.s.YMIN = -c.scale;
    run.s.Y[0] = c.sample;
    run.Draw();
    EXPECT_EQ(run.console.fault.PendingFault, 0) << c.sample << " of " << c.scale;
    EXPECT_EQ(StarRow(run.console.screen, 1), c.row) << c.sample << " of " << c.scale;
  }
}

TEST(DrawPlot, LargerMinimumSetsThePositiveFullScale) {
  PlotRun run;
  run.s.YMAX = 1;
  run.s.YMIN = -4;
  run.s.Y[0] = -4;
  run.s.Y[1] = 1;
  run.s.Y[79] = -4;
  run.Draw();
  EXPECT_EQ(run.s.SCALE, 4.0F);
  EXPECT_EQ(TrimmedRow(run.console.screen, 13), ".   MAX. = 4");
  EXPECT_EQ(StarRow(run.console.screen, 1), 21);
  EXPECT_EQ(StarRow(run.console.screen, 2), 8);  // 10 x 1 / 4 = 2.5 rounds up to 3 rows
  EXPECT_EQ(run.console.screen.cursor(), (Cursor{Row{23}, Column{1}}));
}

TEST(DrawPlot, AccurateRunDrawsEveryTenthSample) {
  PlotRun run;
  run.s.NSTEPS = 1000;
  run.s.YMAX = 1;
  run.s.YMIN = -1;
  for (std::size_t k = 0; k < run.s.Y.size(); ++k) run.s.Y[k] = k % 10 == 0 ? 1.0F : -1.0F;
  run.Draw();
  for (int column = 1; column <= kColumns; ++column) {
    EXPECT_EQ(StarRow(run.console.screen, column), 1) << column;
  }
  EXPECT_EQ(run.s.K, 790);
  EXPECT_EQ(run.console.screen.cursor(), (Cursor{Row{3}, Column{1}}));
}

}  // namespace
}  // namespace zorvant
