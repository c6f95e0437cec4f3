// The lines standard error is told at the end of a run, the same for every front end.
#include "dialogue/run_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvant {
namespace {

TEST(EndMessages, TellTheFailuresTheErrorRowAndTheInputEnded) {
  const std::string samples = "zorvant: cannot write 'run.tsv': No space left on device";
  const std::string transcript = "zorvant: cannot write the transcript to standard output: EPIPE";
  const std::string row = "Error 11  at pgm-ctr: 213";
  const struct {
    const char* name;
    RunEnd end;
    bool row_in_sight;
    std::vector<std::string> lines;
  } cases[] = {
      {"normal end", {kNormalEnd, {}, std::nullopt}, false, {}},
      {"error stop", {kFailureEnd, {}, row}, false, {"zorvant: " + row}},
      {"error row already on the terminal", {kFailureEnd, {}, row}, true, {}},
      {"input ended", {kInputEndedEnd, {}, std::nullopt}, false, {"zorvant: input ended"}},
      {"failures in the order they came",
       {kFailureEnd, {samples, transcript}, std::nullopt},
       true,
       {samples, transcript}},
      {"a failure after an error stop",
       {kFailureEnd, {transcript}, row},
       false,
       {transcript, "zorvant: " + row}},
      {"a signal says nothing of itself", {EndBySignal(2), {}, std::nullopt}, false, {}},
      {"a signal after a failure", {EndBySignal(15), {samples}, std::nullopt}, false, {samples}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EndMessages(c.end, c.row_in_sight), c.lines);
  }
}

}  // namespace
}  // namespace zorvant
