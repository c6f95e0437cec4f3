// The lines standard error is told at the end of a run, the same for every front end.
#include "dialogue/run_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvant {
namespace {

// Builds a RunEnd for each way a run can finish and compares the lines EndMessages makes of it.
// Failures come first, in their own order, then the error row, then its cause behind "note: "; an
// input that ended gets a line of its own, while a normal end and a signal add none.
TEST(EndMessages, TellTheFailuresTheErrorRowItsCauseAndTheInputEnded) {
  const std::string samples = "cannot write 'run.tsv': No space left on device";
  const std::string transcript = "cannot write the transcript to standard output: EPIPE";
  const std::string row = "Error 11  at pgm-ctr: 213";
  const std::string cause = "error 11: the leading denominator coefficient B( 1 ) is 0";
  const std::string cause_line = "note: " + cause;
  const struct {
    const char* name;
    RunEnd end;
    // Leaves out the error row, which the user can already see, but neither the cause nor the
    // failures.
    bool row_in_sight;
    // Leaves out the cause; the error row is still told.
    bool quiet;
    std::vector<std::string> lines;
  } cases[] = {
      {"normal end", {kNormalEnd, {}, std::nullopt, std::nullopt}, false, false, {}},
      {"error stop", {kFailureEnd, {}, row, cause}, false, false, {row, cause_line}},
      {"error row already on the terminal: the cause still told",
       {kFailureEnd, {}, row, cause},
       true,
       false,
       {cause_line}},
      {"quiet: the row without its cause", {kFailureEnd, {}, row, cause}, false, true, {row}},
      {"input ended",
       {kInputEndedEnd, {}, std::nullopt, std::nullopt},
       false,
       false,
       {"input ended"}},
      {"failures in the order they came",
       {kFailureEnd, {samples, transcript}, std::nullopt, std::nullopt},
       true,
       false,
       {samples, transcript}},
      {"a failure after an error stop",
       {kFailureEnd, {transcript}, row, cause},
       false,
       false,
       {transcript, row, cause_line}},
      {"a signal says nothing of itself",
       {EndBySignal(2), {}, std::nullopt, std::nullopt},
       false,
       false,
       {}},
      {"a signal after a failure",
       {EndBySignal(15), {samples}, std::nullopt, std::nullopt},
       false,
       false,
       {samples}},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, since all cases share this one loop.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EndMessages(c.end, c.row_in_sight, c.quiet), c.lines);
  }
}

}  // namespace
}  // namespace zorvant
