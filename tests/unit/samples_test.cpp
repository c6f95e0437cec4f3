// Every sample of each solve handed on as a block: the text of a number, the blocks of whole
// runs, of a run an error stop ends, and a samples output that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "formula/formula.h"
#include "present/samples_block.h"
#include "session.h"

namespace zorvant {
namespace {

using testing::Session;

// The blocks as they were handed on.
struct RecordedSamples : SamplesOutput {
  void WriteBlock(std::string_view block) override { blocks.emplace_back(block); }
  std::vector<std::string> blocks;
};

// A session whose samples are recorded.
struct RecordedSession : Session {
  explicit RecordedSession(std::string_view keys) : Session(keys) { console.samples = &samples; }
  RecordedSamples samples;
};

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The "T<TAB>Y" lines of a block.
std::vector<std::string> SampleLines(const std::string& block) {
  std::vector<std::string> lines;
  for (const std::string& line : LinesOf(block)) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

// 1/(s + 1), step input, time limit 100, fast; then the summary alone, no new run.
const std::string kStepProblem = "2\r1\r0\r1\r1\r1\r100\rF\r";
const std::string kSummaryThenEnd = "N\rY\rN\r";

TEST(SamplesBlock, WorkedStepRunDescribesTheRunAndHoldsEveryStep) {
  RecordedSession s(kStepProblem + kSummaryThenEnd);
  EXPECT_EQ(s.Run(), kNormalEnd);
  ASSERT_EQ(s.samples.blocks.size(), 1U);
  const std::vector<std::string> lines = LinesOf(s.samples.blocks[0]);
  const std::vector<std::string> header = {
      "# zorvant 1.0, run 1",
      "# input kind 2, ramp slope 0",
      "# order 1",
      "# numerator, highest power first: 0 1",
      "# denominator, highest power first: 1 1",
      "# time limit 100, 100 steps of 1",
      "# T\tY",
  };
  ASSERT_EQ(lines.size(), header.size() + 101);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), header);
  // Y(7) is exactly 1.06640625, but 1.0664062 already reads back to it.
  const std::vector<std::string> first = {"0\t0.5",       "1\t1.25",     "2\t1.375",
                                          "3\t1.0625",    "4\t0.84375",  "5\t0.890625",
                                          "6\t1.0234375", "7\t1.0664062"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 15), first);
  EXPECT_EQ(lines.back(), "100\t1");
}

// The formula 1 is the delivered FCN: its run shows the same screens, and its block only names
// the formula after the input kind. A run of another kind does not take it.
TEST(SamplesBlock, AFormulaRunNamesItsFormulaAfterTheInputKind) {
#ifndef ZORVANT_DELIVERED_FCN
  GTEST_SKIP() << "configured with another FCN (ZORVANT_FCN_SOURCE)";
#endif
  const Formula one = std::get<Formula>(ReadFormula("1"));
  const Formula sine = std::get<Formula>(ReadFormula("sin(T)"));
  const std::string other_problem = "4\r1\r0\r1\r1\r1\r100\rF\r";
  RecordedSession compiled(other_problem + kSummaryThenEnd);
  RecordedSession formula(other_problem + kSummaryThenEnd);
  EXPECT_EQ(compiled.Run(), kNormalEnd);
  EXPECT_EQ(formula.Run(&one), kNormalEnd);
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(formula.Row(row), compiled.Row(row)) << row;
  ASSERT_EQ(formula.samples.blocks.size(), 1U);
  std::vector<std::string> named = LinesOf(compiled.samples.blocks[0]);
  named.insert(named.begin() + 2, "# input function 1");
  EXPECT_EQ(LinesOf(formula.samples.blocks[0]), named);

  RecordedSession step(kStepProblem + kSummaryThenEnd);
  RecordedSession step_with_formula(kStepProblem + kSummaryThenEnd);
  EXPECT_EQ(step.Run(), kNormalEnd);
  EXPECT_EQ(step_with_formula.Run(&sine), kNormalEnd);
  EXPECT_EQ(step_with_formula.samples.blocks, step.samples.blocks);
}

TEST(SamplesBlock, DescribesARampOfHigherOrder) {
  // Ramp of slope 0.25 into (2s + 0.5)/(s^2 + 3s + 1.5), to time 1, accurate.
  RecordedSession s("3\r0.25\r2\r0\r2\r0.5\r1\r3\r1.5\r1\rA\r" + kSummaryThenEnd);
  EXPECT_EQ(s.Run(), kNormalEnd);
  ASSERT_EQ(s.samples.blocks.size(), 1U);
  const std::vector<std::string> lines = LinesOf(s.samples.blocks[0]);
  ASSERT_GE(lines.size(), 7U);
  EXPECT_EQ(lines[1], "# input kind 3, ramp slope 0.25");
  EXPECT_EQ(lines[2], "# order 2");
  EXPECT_EQ(lines[3], "# numerator, highest power first: 0 2 0.5");
  EXPECT_EQ(lines[4], "# denominator, highest power first: 1 3 1.5");
  EXPECT_EQ(lines[5], "# time limit 1, 1000 steps of 0.001");
  const std::vector<std::string> samples = SampleLines(s.samples.blocks[0]);
  ASSERT_EQ(samples.size(), 1001U);
  EXPECT_EQ(samples[1].substr(0, samples[1].find('\t')), "0.001");
  EXPECT_EQ(samples[1000].substr(0, samples[1000].find('\t')), "1");
}

TEST(SamplesBlock, EachRunHasItsOwnBlockAfterTwoEmptyLines) {
  // Accurate to time 10, then a new run: fast to time 100.
  RecordedSession s("2\r1\r0\r1\r1\r1\r10\rA\rN\rY\r\r100\rF\r" + kSummaryThenEnd);
  EXPECT_EQ(s.Run(), kNormalEnd);
  ASSERT_EQ(s.samples.blocks.size(), 2U);
  const std::string& first = s.samples.blocks[0];
  const std::string& second = s.samples.blocks[1];
  EXPECT_EQ(first.rfind("# zorvant 1.0, run 1\n", 0), 0U);
  EXPECT_EQ(second.rfind("\n\n# zorvant 1.0, run 2\n", 0), 0U) << "two empty lines between";
  EXPECT_EQ(SampleLines(first).size(), 1001U);
  // The fast run's own 101 samples; none left over from the accurate run before it.
  const std::vector<std::string> fast = SampleLines(second);
  ASSERT_EQ(fast.size(), 101U);
  EXPECT_EQ(fast[2], "2\t1.375");
  EXPECT_EQ(LinesOf(second)[7], "# time limit 100, 100 steps of 1");
}

TEST(SamplesBlock, ErrorStopWritesTheCompletedStepsThenTheErrorRow) {
  // 1/(s - 1) with DT = 10 leaves the single range in step 46.
  RecordedSession s("2\r1\r0\r1\r1\r-1\r1000\rF\r");
  EXPECT_EQ(s.Run(), kFailureEnd);
  // The block, then the note of the stop's cause, which the block does not know.
  ASSERT_EQ(s.samples.blocks.size(), 2U);
  EXPECT_EQ(s.samples.blocks[1].rfind("# note: error 6: the response passed", 0), 0U)
      << s.samples.blocks[1];
  const std::string& block = s.samples.blocks[0];
  const std::vector<std::string> samples = SampleLines(block);
  ASSERT_EQ(samples.size(), 46U);
  EXPECT_EQ(samples.back().substr(0, samples.back().find('\t')), "450");
  EXPECT_TRUE(std::isfinite(s.state.Y[45]));
  // The comment is the error row on the screen, without its trailing blank.
  int row = kRows;
  while (row > 1 && s.Row(row).rfind("Error", 0) != 0) --row;
  const std::vector<std::string> lines = LinesOf(block);
  EXPECT_EQ(lines.back(), "# " + s.Row(row));
  EXPECT_EQ(lines.back().rfind("# Error 6  at pgm-ctr: 2", 0), 0U) << lines.back();
  EXPECT_EQ(block.back(), '\n');
}

TEST(SamplesBlock, ErrorStopInTheFirstStepLeavesOnlyTheDescription) {
  // B(0) = 0: the first step divides by zero.
  RecordedSession s("2\r1\r0\r1\r0\r1\r100\rF\r");
  EXPECT_EQ(s.Run(), kFailureEnd);
  ASSERT_EQ(s.samples.blocks.size(), 2U);
  EXPECT_TRUE(SampleLines(s.samples.blocks[0]).empty());
  EXPECT_EQ(LinesOf(s.samples.blocks[0]).back(), "# Error 11  at pgm-ctr: 213");
}

TEST(SamplesBlock, NothingIsHandedOnForAStopBeforeTheSolve) {
  RecordedSession s("2\r1\r1E39\r");
  EXPECT_EQ(s.Run(), kFailureEnd);
  EXPECT_TRUE(s.samples.blocks.empty());
}

// A samples output that fails ends the program at once, with status 1 and no further question.
TEST(SamplesOutput, FailureEndsTheProgramAtOnce) {
  struct FailingSamples : SamplesOutput {
    void WriteBlock(std::string_view /*block*/) override { throw OutputFailed{}; }
  } failing;
  for (const char* denominator : {"1", "0"}) {  // a whole solve, and one an error stop ends
    Session s("2\r1\r0\r1\r" + std::string(denominator) + "\r1\r100\rF\r" + kSummaryThenEnd);
    s.console.samples = &failing;
    EXPECT_EQ(s.Run(), kFailureEnd) << denominator;
    EXPECT_GT(s.keys.Remaining(), 0U) << "the plot question was asked";
    for (int row = 1; row <= kRows; ++row) {
      EXPECT_EQ(s.Row(row).find("Error"), std::string::npos) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace zorvant
