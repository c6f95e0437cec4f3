// The driver: the banner, the question sequence and its branches, the reset between runs.
#include "dialogue/driver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "memory_file.h"
#include "outputs/transcript.h"
#include "session.h"

namespace zorvant {
namespace {

using testing::Session;

const char* const kKindPrompt =
    "ENTER 1 FOR IMPULSE RESPONSE,2 FOR STEP RESPONSE,3 FOR RAMP,4 FOR OTHER? ";

TEST(Banner, FillsTheScreenUpToTheFirstPrompt) {
  Session s;  // no keys: the program stops at the first prompt
  EXPECT_EQ(s.Run(), kInputEndedEnd);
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
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(s.Row(row), expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  EXPECT_EQ(s.cursor(),
            (Cursor{Row{24}, Column{static_cast<int>(std::string(kKindPrompt).size()) + 1}}));
}

TEST(Banner, ZorvantStandsAtColumn20BeforeItScrollsAway) {
  Console console;
  struct FirstRows : ScreenListener {
    void BeforeScroll(const Screen& screen) override { gone.push_back(screen.RowText(Row{1})); }
    std::vector<std::string> gone;
  } first_rows;
  console.screen.AddListener(&first_rows);
  ShowBanner(console);
  ASSERT_EQ(first_rows.gone.size(), 3U);
  EXPECT_EQ(first_rows.gone[0], std::string(80, ' '));
  EXPECT_EQ(first_rows.gone[1], std::string(19, ' ') + "ZORVANT" + std::string(54, ' '));
  EXPECT_EQ(first_rows.gone[2], std::string(80, ' '));
}

}  // namespace
}  // namespace zorvant

namespace zorvant {
namespace {

using testing::Session;

// 1/(s + 1), step input, time limit 100, fast.
const std::string kStepProblem = "2\r1\r0\r1\r1\r1\r100\rF\r";
const std::string kSixPauses = "\r\r\r\r\r\r";

// The row that holds `text`, or 0.
int RowWith(const Session& s, const std::string& text) {
  for (int row = 1; row <= kRows; ++row) {
    if (s.Row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

TEST(Driver, PlotPathQuestionStandsOnRow24FromColumn15) {
  Session s(kStepProblem + "Y\r");
  EXPECT_EQ(s.Run(), kInputEndedEnd);
  EXPECT_EQ(s.Row(24), std::string(14, ' ') + "DO YOU WISH A NEW PLOT (Y/N) ?");
  EXPECT_EQ(s.cursor(), (Cursor{Row{24}, Column{46}}));
}

TEST(Driver, PlotPathStartsANewRunOnlyOnALoneY) {
  const struct {
    const char* answer;
    bool new_run;
  } cases[] = {{"N", false}, {"n", false}, {"", false}, {"Y ", false}, {"y", true}, {"Y", true}};
  for (const auto& c : cases) {
    Session s(kStepProblem + "Y\r" + c.answer + "\r");
    const Ending ending = s.Run();
    if (c.new_run) {
      EXPECT_EQ(ending, kInputEndedEnd) << c.answer;
      EXPECT_EQ(s.Row(1), "INPUT MAXIMUM TIME LIMIT?") << "cleared before the new run";
    } else {
      EXPECT_EQ(ending, kNormalEnd) << c.answer;
      // The line end after the answer shifted the plot up by one row; row 25 stays.
      std::string question = std::string(14, ' ') + "DO YOU WISH A NEW PLOT (Y/N) ? " + c.answer;
      question.erase(question.find_last_not_of(' ') + 1);
      EXPECT_EQ(s.Row(23), question);
      EXPECT_EQ(s.Row(24), "");
      EXPECT_EQ(s.Row(25), ".");
    }
  }
}

TEST(Driver, PlotQuestionAcceptsOnlyYAfterLeadingBlanks) {
  const struct {
    const char* answer;
    bool plot;
  } cases[] = {{"Y", true}, {"y", true}, {"  Y", true}, {"Y ", false}, {"", false}, {"YES", false}};
  for (const auto& c : cases) {
    Session s(kStepProblem + c.answer + "\r");
    EXPECT_EQ(s.Run(), kInputEndedEnd);
    const bool asked_summary = RowWith(s, "DISPLAY ONLY THE MAXIMUM - MINIMUM (Y/N) ?") != 0;
    EXPECT_EQ(asked_summary, !c.plot) << "answer '" << c.answer << "'";
  }
}

TEST(Driver, SummaryOnlyTakesExactlyY) {
  // "Y" shows the summary alone; "y" and anything else the table with its six pauses.
  Session alone(kStepProblem + "N\rY\rN\r");
  EXPECT_EQ(alone.Run(), kNormalEnd);
  EXPECT_EQ(RowWith(alone, "PRESS ENTER TO CONTINUE"), 0);
  EXPECT_NE(RowWith(alone, "MAXIMUM =  1.375"), 0);

  Session table(kStepProblem + "N\ry\r" + kSixPauses + "N\r");
  EXPECT_EQ(table.Run(), kNormalEnd);
  EXPECT_EQ(table.keys.Remaining(), 0U);
  EXPECT_NE(RowWith(table, "PRESS ENTER TO CONTINUE"), 0);
}

TEST(Driver, TablePathNewRunEndsOnlyOnN) {
  const struct {
    const char* answer;
    bool new_run;
  } cases[] = {{"N", false}, {"n", true}, {"", true}, {"N ", true}, {"Y", true}};
  for (const auto& c : cases) {
    Session s(kStepProblem + "N\rY\r" + c.answer + "\r");
    const Ending ending = s.Run();
    EXPECT_EQ(ending, c.new_run ? kInputEndedEnd : kNormalEnd) << c.answer;
    if (c.new_run) {
      // Not cleared: the next prompt follows on the line after the answer.
      const int question = RowWith(s, "DO YOU WISH A NEW PLOT (Y/N)?");
      ASSERT_NE(question, 0);
      EXPECT_EQ(s.Row(question + 1), "INPUT MAXIMUM TIME LIMIT?");
      EXPECT_NE(RowWith(s, "MINIMUM ="), 0);
    }
  }
}

TEST(Driver, NewRunAsksOnlyTheRunSettingsAndStartsFromZero) {
  Session s(kStepProblem + "N\rY\rn\r100\rF\rN\rY\rN\r");
  EXPECT_EQ(s.Run(), kNormalEnd);
  EXPECT_EQ(s.state.YMAX, 1.375F);
  EXPECT_EQ(s.state.TYMAX, 2.0F);
  EXPECT_EQ(s.state.Y[0], 0.5F);
  EXPECT_EQ(RowWith(s, "ORDER OF DENOMINATOR"), 0);
}

// Scripted keys that count the solve's step boundaries and, when told, end the program at one
// as a terminating signal would.
class BoundaryKeys : public testing::ScriptedKeys {
 public:
  using ScriptedKeys::ScriptedKeys;
  void AtStepBoundary() override {
    if (++calls == end_at) throw ProgramInterrupted{SIGTERM};
  }
  int calls = 0;
  int end_at = 0;  // the call that ends the program; 0 for none
};

TEST(Driver, KeysHearOfEveryStepBoundaryOfEverySolve) {
  Session s;
  BoundaryKeys keys(kStepProblem + "N\rY\r\r100\rA\rN\rY\rN\r");
  s.console.keys = &keys;
  EXPECT_EQ(s.Run(), kNormalEnd);
  EXPECT_EQ(keys.calls, kFastSteps + kAccurateSteps) << "once before every step but the first";
}

TEST(Driver, EndingAtAStepBoundaryLeavesTheSolveUnshown) {
  Session s;
  BoundaryKeys keys(kStepProblem + "N\rY\rN\r");
  keys.end_at = 40;
  s.console.keys = &keys;
  EXPECT_EQ(s.Run(), EndBySignal(SIGTERM));
  EXPECT_EQ(s.state.K, 40) << "the step that did not begin";
  // The screen as the solve found it: the last answer, and nothing after it.
  const int answer = RowWith(s, "FAST OR ACCURATE SOLUTION (F/A) ? F");
  ASSERT_NE(answer, 0);
  for (int row = answer + 1; row <= kRows; ++row) EXPECT_EQ(s.Row(row), "") << "row " << row;
}

// The program's keys, then an exception of a kind the program does not know.
class KeysThenForeignException : public KeySource {
 public:
  explicit KeysThenForeignException(std::string_view script) : script_(script) {}
  Key NextKey() override {
    if (script_.Remaining() == 0) throw std::runtime_error("lost");
    return script_.NextKey();
  }

 private:
  testing::ScriptedKeys script_;
};

// An internal error still finishes the transcript with the screen as it stands, as the input
// ending at the same point does, and then goes on to the top.
TEST(Driver, InternalErrorFinishesTheTranscriptAndGoesOn) {
  const std::string keys = "2\r1\r0\r1\r";
  const MemoryFile failed;
  {
    Session s;
    KeysThenForeignException failing(keys);
    s.console.keys = &failing;
    TranscriptDisplay transcript(failed.fd());
    s.console.Attach(transcript);
    EXPECT_THROW(s.Run(), std::runtime_error);
  }
  const MemoryFile ended;
  {
    Session s(keys);
    TranscriptDisplay transcript(ended.fd());
    s.console.Attach(transcript);
    EXPECT_EQ(s.Run(), kInputEndedEnd);
  }
  ASSERT_NE(ended.Contents().find("B( 1 ) = ?"), std::string::npos) << ended.Contents();
  EXPECT_EQ(failed.Contents(), ended.Contents());
}

// Every way a run fails hands its own message up with the ending, in the order they failed:
// a failed output during the dialogue, one while the displays finish, keys that cannot be read,
// and an error stop's row.
TEST(Driver, RunEndCarriesTheMessagesOfWhatFailed) {
  struct FailingSamples : SamplesOutput {
    void WriteBlock(std::string_view /*block*/) override { throw OutputFailed{"samples"}; }
  };
  struct FailingAtTheEnd : Display {
    void BeforeScroll(const Screen& /*screen*/) override {}
    void BeforeClear(const Screen& /*screen*/) override {}
    void Show(const Screen& /*screen*/, bool /*cursor_visible*/) override {}
    void Finish(const Screen& /*screen*/) override { throw OutputFailed{"display"}; }
  };
  struct UnreadableKeys : KeySource {
    Key NextKey() override { throw InputFailed{"keys"}; }
  };
  const std::string solve = "2\r1\r0\r1\r1\r1\r100\rF\r";
  const std::string stop = "2\r1\r0\r1\r0\r1\r100\rF\r";  // B(0) = 0: an error stop
  for (const bool display_fails : {false, true}) {
    SCOPED_TRACE(display_fails ? "the display fails at the end" : "the displays finish");
    const std::vector<std::string> at_end =
        display_fails ? std::vector<std::string>{"display"} : std::vector<std::string>{};
    const auto run = [&](Session& s) {
      FailingAtTheEnd display;
      if (display_fails) s.console.Attach(display);
      return RunProgram(s.console, s.state);
    };
    {
      Session s(solve);
      FailingSamples samples;
      s.console.samples = &samples;
      const RunEnd end = run(s);
      EXPECT_EQ(end.ending, kFailureEnd);
      std::vector<std::string> failures = {"samples"};
      failures.insert(failures.end(), at_end.begin(), at_end.end());
      EXPECT_EQ(end.failures, failures);
      EXPECT_EQ(end.error_row, std::nullopt);
    }
    {
      Session s;
      UnreadableKeys keys;
      s.console.keys = &keys;
      std::vector<std::string> failures = {"keys"};
      failures.insert(failures.end(), at_end.begin(), at_end.end());
      const RunEnd end = run(s);
      EXPECT_EQ(end.ending, kFailureEnd);
      EXPECT_EQ(end.failures, failures);
    }
    {
      Session s(stop);
      const RunEnd end = run(s);
      EXPECT_EQ(end.ending, kFailureEnd);
      EXPECT_EQ(end.failures, at_end);
      EXPECT_EQ(end.error_row, "Error 11  at pgm-ctr: 213");
    }
    {
      Session s;  // the input ends at the first question
      const RunEnd end = run(s);
      EXPECT_EQ(end.ending, display_fails ? kFailureEnd : kInputEndedEnd);
      EXPECT_EQ(end.failures, at_end);
    }
  }
}

TEST(ResetRun, ZeroesExtremesSamplesOfTheLastRunAndStates) {
  ProgramState s;
  s.N = 1;
  s.X.assign(4, 3.0F);
  s.NSTEPS = 100;
  s.Y.fill(2.0F);
  s.YMAX = s.YMIN = s.TYMAX = s.TYMIN = 1.0F;
  ResetRun(s);
  EXPECT_EQ(s.YMAX, 0.0F);
  EXPECT_EQ(s.YMIN, 0.0F);
  EXPECT_EQ(s.TYMAX, 0.0F);
  EXPECT_EQ(s.TYMIN, 0.0F);
  EXPECT_EQ(s.Y[100], 0.0F);
  EXPECT_EQ(s.Y[101], 2.0F) << "beyond NSTEPS the samples are not touched";
  for (const float x : s.X) EXPECT_EQ(x, 0.0F);
}

}  // namespace
}  // namespace zorvant
