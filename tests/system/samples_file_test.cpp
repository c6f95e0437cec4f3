// zorvant --samples FILE, the built program with its keys from a file: the file of each solve,
// checked against the golden file and against the samples of the same solve run in-process.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "built_program.h"
#include "console/decimal_text.h"
#include "golden_sessions.h"
#include "present/samples_block.h"
#include "session.h"

namespace zorvant {
namespace {

using testing::Finished;
using testing::GoldenSession;
using testing::Quoted;
using testing::ReadFile;

std::string Lines(const std::vector<std::string>& answers) {
  std::string keys;
  for (const std::string& answer : answers) keys += answer + "\n";
  return keys;
}

// A directory of the test's own for the keys, the outputs and the samples files.
class SamplesOption : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "zorvant-samples-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf " + Quoted(dir_)).c_str()); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // `zorvant ARGS < keys > out 2> err` with `environment` ("NAME=value ...") set.
  Finished Run(const std::string& args, const std::string& keys,
               const std::string& environment = "") const {
    std::ofstream(Path("keys"), std::ios::binary) << keys;
    const std::string command = "env " + environment + " " + Quoted(testing::kProgram) + " " +
                                args + " < " + Quoted(Path("keys")) + " > " + Quoted(Path("out")) +
                                " 2> " + Quoted(Path("err"));
    const int status = std::system(command.c_str());
    Finished run;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = ReadFile(Path("out"));
    run.err = ReadFile(Path("err"));
    return run;
  }

  std::string dir_;
};

// The step response of 1/(s + 1) to time 100, fast, shown as the table: the worked run.
const GoldenSession& StepTable() {
  return testing::GoldenSessionNamed("step_table");
}

TEST_F(SamplesOption, HoldsTheWorkedStepRunAndLeavesTheTranscriptUnchanged) {
  // TERM=dumb is no obstacle when no picture is drawn on a terminal.
  const Finished run = Run("--samples " + Quoted(Path("run.tsv")), StepTable().keys, "TERM=dumb");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, StepTable().transcript);
  EXPECT_EQ(ReadFile(Path("run.tsv")), StepTable().samples);
}

// The blocks of a samples file, split at the two empty lines between them.
std::vector<std::string> Blocks(const std::string& file) {
  std::vector<std::string> blocks;
  std::size_t start = 0;
  for (std::size_t gap; (gap = file.find("\n\n\n", start)) != std::string::npos; start = gap + 3) {
    blocks.push_back(file.substr(start, gap + 1 - start));
  }
  blocks.push_back(file.substr(start));
  return blocks;
}

float Single(const std::string& text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "'" << text << "'";
  return value;
}

// Every "T<TAB>Y" line of `block` reads back bit for bit to the time and the sample of the same
// step in `expected`, solved in-process from the same answers, in its shortest text.
void ExpectSameSamples(const std::string& block, const ProgramState& expected) {
  std::istringstream lines(block);
  int16_t k = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    ASSERT_LE(k, expected.NSTEPS) << "more lines than steps";
    const std::string t = line.substr(0, tab);
    const std::string y = line.substr(tab + 1);
    const float time = static_cast<float>(StepTime(k, expected.DT));
    const float sample = expected.Y[static_cast<std::size_t>(k)];
    EXPECT_EQ(std::bit_cast<uint32_t>(Single(t)), std::bit_cast<uint32_t>(time)) << "K " << k;
    EXPECT_EQ(std::bit_cast<uint32_t>(Single(y)), std::bit_cast<uint32_t>(sample)) << "K " << k;
    EXPECT_EQ(y, ShortestDecimal(sample)) << "K " << k;
    ++k;
  }
  EXPECT_EQ(k, expected.NSTEPS + 1);
}

// The in-process run of `answers` (one solve, then the summary alone and the end).
ProgramState SolvedInProcess(const std::vector<std::string>& settings) {
  std::string keys;
  for (const std::string& answer : settings) keys += answer + "\r";
  testing::Session session(keys + "N\rY\rN\r");
  EXPECT_EQ(session.Run(), kNormalEnd);
  return session.state;
}

TEST_F(SamplesOption, TwoRunsGiveTwoBlocksEachValueAsSolved) {
  // An oscillating step response of 1/(s^2 + 0.4s + 1), accurate to time 30; then a new run,
  // fast to time 12.
  const std::vector<std::string> problem = {"2", "2", "0", "0", "1", "1", "0.4", "1"};
  std::vector<std::string> answers = problem;
  for (const char* answer : {"30", "A", "N", "Y", "", "12", "F", "N", "Y", "N"}) {
    answers.emplace_back(answer);
  }
  const Finished run = Run("--samples " + Quoted(Path("two.tsv")), Lines(answers));
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> blocks = Blocks(ReadFile(Path("two.tsv")));
  ASSERT_EQ(blocks.size(), 2U);
  EXPECT_EQ(blocks[0].rfind("# zorvant 1.0, run 1\n", 0), 0U);
  EXPECT_EQ(blocks[1].rfind("# zorvant 1.0, run 2\n", 0), 0U);

  std::vector<std::string> accurate = problem;
  accurate.insert(accurate.end(), {"30", "A"});
  ExpectSameSamples(blocks[0], SolvedInProcess(accurate));
  std::vector<std::string> fast = problem;
  fast.insert(fast.end(), {"12", "F"});
  ExpectSameSamples(blocks[1], SolvedInProcess(fast));

  // gnuplot reads the two blocks as its data sets 0 and 1.
  if (std::system("command -v gnuplot > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "gnuplot is not installed: its reading of the file is not checked";
  }
  const std::string script = "stats " + Quoted(Path("two.tsv")) +
                             " index 0 nooutput; print STATS_records; stats " +
                             Quoted(Path("two.tsv")) + " index 1 nooutput; print STATS_records";
  const std::string command = "gnuplot -e \"" + script + "\" > " + Quoted(Path("stats")) + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(Path("stats")), "1001\n101\n");
}

TEST_F(SamplesOption, ErrorStopBlockEndsWithTheErrorRow) {
  // B(0) = 0: the first step divides by zero; the "#" lines of the run, no sample, the error row
  // and its cause.
  const GoldenSession& stop = testing::GoldenSessionNamed("error_stop");
  const Finished run = Run("--samples " + Quoted(Path("stop.tsv")), stop.keys);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, stop.transcript);
  const std::string file = ReadFile(Path("stop.tsv"));
  const std::string tail =
      "# T\tY\n# Error 11  at pgm-ctr: 213\n"
      "# note: error 11: the leading denominator coefficient B( 1 ) is 0\n";
  ASSERT_GE(file.size(), tail.size());
  EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
  EXPECT_EQ(file.find("\n0\t"), std::string::npos);
}

// A file that cannot be created: the message and status 1 before anything is drawn.
TEST_F(SamplesOption, UncreatableFileIsRefusedBeforeAnythingIsDrawn) {
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
  const struct {
    std::string file;
    std::string reason;
  } cases[] = {
      {Path("missing/run.tsv"), "No such file or directory"},
      {Path("folder"), "Is a directory"},
  };
  for (const auto& c : cases) {
    const Finished run = Run("--samples " + Quoted(c.file), StepTable().keys);
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_EQ(run.err, "zorvant: cannot write '" + c.file + "': " + c.reason + "\n");
    EXPECT_EQ(run.out, "") << "nothing drawn";
  }
}

// FILE that is also standard input or output, by whatever name: refused before anything is
// written, and the file left as it was (`zorvant --samples answers < answers` once emptied it).
TEST_F(SamplesOption, FileThatIsAlsoAStandardStreamIsRefusedAndLeftAlone) {
  const std::string keys = StepTable().keys;
  ASSERT_EQ(symlink("keys", Path("link").c_str()), 0);
  const struct {
    std::string file;
    std::string stream;
  } cases[] = {
      {Path("keys"), "input"},
      {Path("link"), "input"},
      {Path("out"), "output"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(Path("keys"), std::ios::binary) << keys;
    std::ofstream(Path("out"), std::ios::binary) << "kept\n";
    const std::string command = Quoted(testing::kProgram) + " --samples " + Quoted(c.file) + " < " +
                                Quoted(Path("keys")) + " >> " + Quoted(Path("out")) + " 2> " +
                                Quoted(Path("err"));
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(ReadFile(Path("err")),
              "zorvant: '" + c.file + "' is also standard " + c.stream + "\n");
    EXPECT_EQ(ReadFile(Path("keys")), keys);
    EXPECT_EQ(ReadFile(Path("out")), "kept\n");
  }
}

// A device that keeps nothing may be the samples file and the standard streams at once.
TEST_F(SamplesOption, NullDeviceMayAlsoBeAStandardStream) {
  std::ofstream(Path("keys"), std::ios::binary) << StepTable().keys;
  const struct {
    std::string redirection;
    int status;
  } cases[] = {
      {"< keys > /dev/null", 0},
      {"< /dev/null > /dev/null", 2},  // the input ends at the first question
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirection);
    const std::string command = "cd " + Quoted(dir_) + " && " + Quoted(testing::kProgram) +
                                " --samples /dev/null " + c.redirection + " 2> err";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << status;
    EXPECT_EQ(ReadFile(Path("err")).find("is also standard"), std::string::npos);
  }
}

// A write that fails ends the program at once, status 1, and says why.
TEST_F(SamplesOption, FailedWriteEndsTheProgram) {
  const Finished run = Run("--samples /dev/full", StepTable().keys);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "zorvant: cannot write '/dev/full': No space left on device\n");
  EXPECT_EQ(run.out.find("GRAPHIC PLOT"), std::string::npos) << "the dialogue went on";
}

// With a standard stream closed at start the file must not take its descriptor, or the
// transcript (standard output) or a message (standard error: the input ends before the last
// answer) would be written into it.
TEST_F(SamplesOption, FileNeverTakesAClosedStandardStream) {
  const std::string& keys = StepTable().keys;
  const std::string without_last = keys.substr(0, keys.rfind('\n', keys.size() - 2) + 1);
  const struct {
    const char* redirections;
    std::string keys;
    bool output_closed;
  } cases[] = {{">&- 2> /dev/null", StepTable().keys, true},
               {"> /dev/null 2>&-", without_last, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirections);
    std::ofstream(Path("keys"), std::ios::binary) << c.keys;
    std::remove(Path("run.tsv").c_str());
    const std::string command = Quoted(testing::kProgram) + " --samples " +
                                Quoted(Path("run.tsv")) + " < " + Quoted(Path("keys")) + " " +
                                c.redirections;
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const std::string file = ReadFile(Path("run.tsv"));
    if (c.output_closed) {
      EXPECT_NE(WEXITSTATUS(status), 0) << "the transcript could not be written";
      EXPECT_EQ(file.find("TRANSIENT RESPONSE"), std::string::npos) << file.substr(0, 200);
      if (!file.empty()) {
        EXPECT_EQ(file, StepTable().samples);
      }
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 2) << "the input ended";
      EXPECT_EQ(file, StepTable().samples);
    }
  }
}

}  // namespace
}  // namespace zorvant
