// The notes of the built program on standard error and in the samples file, -q, and the
// transcript the same byte for byte with and without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_program.h"
#include "golden_sessions.h"

namespace zorvant::testing {
namespace {

std::string Lines(const std::vector<std::string>& answers) {
  std::string keys;
  for (const std::string& answer : answers) keys += answer + "\n";
  return keys;
}

// The lines of `err` that are notes, and the others.
std::string NoteLines(const std::string& err, bool notes) {
  std::string kept;
  std::size_t begin = 0;
  while (begin < err.size()) {
    const std::size_t end = err.find('\n', begin) + 1;
    const std::string line = err.substr(begin, end - begin);
    if (line.starts_with("zorvant: note: ") == notes) kept += line;
    begin = end;
  }
  return kept;
}

// 1/(s^2 + 1), not stable, as the 19 digits of the damping read it, with 'yes' at GRAPHIC PLOT.
const std::vector<std::string> kNotedSession = {
    "2", "2", "0", "0", "1", "1", "0.400000000000000000", "1", "30", "A", "yes", "Y", "N"};

TEST(Notes, GoToStandardErrorAsTheyAriseAndToTheSamplesFile) {
  const std::string samples = std::string(::testing::TempDir()) + "notes.tsv";
  const Finished run = RunWithKeys(Lines(kNotedSession), -1, {"--samples", samples});
  EXPECT_EQ(run.status, 0);
  const std::string reading =
      "B( 1 ) = '0.400000000000000000' was read as 0: a number of more than 18 digits reads "
      "as 0";
  const std::string system =
      "run 1: the system itself is not stable (B(s) has a root with real part >= 0): its "
      "response does not die away, whatever the step";
  const std::string plot = "'yes' at GRAPHIC PLOT was taken as no: only Y or y draws the plot";
  EXPECT_EQ(NoteLines(run.err, true), "zorvant: note: " + reading + "\nzorvant: note: " + system +
                                          "\nzorvant: note: " + plot + "\n");
  const std::string file = ReadFile(samples);
  EXPECT_NE(file.find("# note: " + reading + "\n# note: " + system + "\n# T\tY\n0\t"),
            std::string::npos)
      << file;
  EXPECT_TRUE(file.ends_with("\n# note: " + plot + "\n")) << file;
}

TEST(Notes, QuietWritesNoneOnStandardErrorAndKeepsTheErrorRow) {
  const Finished noted = RunWithKeys(Lines(kNotedSession));
  const Finished quiet = RunWithKeys(Lines(kNotedSession), -1, {"-q"});
  EXPECT_NE(noted.err, "");
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(quiet.out, noted.out);
  EXPECT_EQ(quiet.status, noted.status);
  // B(0) = 0: the row, not its cause.
  const Finished stop =
      RunWithKeys(Lines({"2", "1", "0", "1", "0", "1", "100", "F"}), -1, {"--quiet"});
  EXPECT_EQ(stop.status, 1);
  EXPECT_EQ(stop.err, "zorvant: Error 11  at pgm-ctr: 213\n");
}

// Every golden session gives the same transcript, status and other messages with and without
// its notes.
TEST(Notes, LeaveEveryGoldenSessionsTranscriptAsItIs) {
  for (const GoldenSession& session : GoldenSessions()) {
    SCOPED_TRACE(session.name);
    std::vector<std::string> quiet_arguments = session.arguments;
    quiet_arguments.emplace_back("-q");
    const Finished noted = RunWithKeys(session.keys, -1, session.arguments);
    const Finished quiet = RunWithKeys(session.keys, -1, quiet_arguments);
    EXPECT_EQ(noted.out, session.transcript);
    EXPECT_EQ(quiet.out, noted.out);
    EXPECT_EQ(quiet.status, noted.status);
    EXPECT_EQ(quiet.err, NoteLines(noted.err, false));
    EXPECT_EQ(NoteLines(quiet.err, true), "");
  }
}

}  // namespace
}  // namespace zorvant::testing
