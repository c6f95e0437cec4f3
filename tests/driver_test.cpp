// The driver: the banner, the question sequence and its branches, the reset between runs.
#include "dialogue/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session.h"

namespace zorvant {
namespace {

using testing::Session;

// The blank at the end counts for the cursor's place, though the row text compared below stops at
// the question mark.
const char* const kKindPrompt =
    "ENTER 1 FOR IMPULSE RESPONSE,2 FOR STEP RESPONSE,3 FOR RAMP,4 FOR OTHER? ";

TEST(Banner, ScreenAtTheFirstPrompt) {
  Session s;  // no keys: the program stops at the first prompt
  EXPECT_EQ(s.Run(), kExitInputEnded);
  const std::vector<std::string> expected = {
      "TRANSIENT RESPONSE OF LINEAR SYSTEMS BY THE STATE-VARIABLE METHOD",
      "",
      "TRAPEZOID-RULE INTEGRATION OF THE PHASE-VARIABLE EQUATIONS",
      "",
      "INPUTS: IMPULSE, STEP, RAMP OR A FUNCTION OF TIME",
      "",
      "RESULTS: CHARACTER PLOT, TABLE OR EXTREMES",
      "",
      "         VERSION 1.0",
      "",
      "",
      "THE PROGRAM SOLVES THE TRANSIENT RESPONSE OF THE POLYNOMIAL",
      "",
      "EQUATION A(M)S^M+A(M-1)^S(M-1)...+A(0)/B(N)S^N+B(N-1)S^(N-1).",
      "",
      "N MUST BE EQUAL TO OR GREATER THAN M. (S=(-1)[S*W)",
      "",
      "THE INPUT MUST BE A KNOWN FUNCTION OF TIME (T)",
      "",
      "IF INPUT IS NOT A IMPULSE,STEP OR RAMP,ENTER 4 BELOW AND",
      "",
      "RELACE LINE 940 WITH EI = FCN(T).",
      "",
      "ENTER 1 FOR IMPULSE RESPONSE,2 FOR STEP RESPONSE,3 FOR RAMP,4 FOR OTHER?",
      "",
  };
  // The list holds all 25 rows, row 1 at index 0; the prompt is the 24th entry and row 25 stays
  // empty.
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(s.Row(row), expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  // The prompt is 73 characters long with its last blank, so the cursor waits on column 74.
  EXPECT_EQ(s.cursor(), (Cursor{24, static_cast<int>(std::string(kKindPrompt).size()) + 1}));
}

// The rows checked here are gone from the finished banner, so a listener copies row 1 just before
// each scroll pushes it off the top.
TEST(Banner, ZorvantStandsAtColumn20BeforeItScrollsAway) {
  Console console;
  struct FirstRows : ScreenListener {
    void BeforeScroll(const Screen& screen) override { gone.push_back(screen.RowText(1)); }
    std::vector<std::string> gone;
  } first_rows;
  // Added before the banner is shown, or the scrolls it causes would go unrecorded.
  console.screen.AddListener(&first_rows);
  ShowBanner(console);
  // Fatal on a mismatch, because the lines below index three entries.
  ASSERT_EQ(first_rows.gone.size(), 3U);
  EXPECT_EQ(first_rows.gone[0], std::string(80, ' '));
  // 19 blanks, 7 letters and 54 blanks make the full 80 columns; these rows are compared with
  // their trailing blanks.
  EXPECT_EQ(first_rows.gone[1], std::string(19, ' ') + "ZORVANT" + std::string(54, ' '));
  EXPECT_EQ(first_rows.gone[2], std::string(80, ' '));
}

}  // namespace
}  // namespace zorvant
