// The built program with its keys from a file or a pipe and its transcript on standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "built_program.h"
#include "case_name.h"
#include "dialogue/driver.h"
#include "golden_sessions.h"
#include "memory_file.h"
#include "outputs/transcript.h"
#include "session.h"

namespace zorvant::testing {
namespace {

// The answers as lines, each ended by `line_end`.
std::string Lines(const std::vector<std::string>& answers, const std::string& line_end = "\n") {
  std::string keys;
  for (const std::string& answer : answers) keys += answer + line_end;
  return keys;
}

// The answers of keys made of lines ended by "\n".
std::vector<std::string> Answers(const std::string& keys) {
  std::vector<std::string> answers;
  std::istringstream lines(keys);
  for (std::string line; std::getline(lines, line);) answers.push_back(line);
  return answers;
}

// The worked run's answers, shown as the table: the step response of 1/(s + 1) to time 100,
// fast (kind, order, A(1), A(0), B(1), B(0), time limit, fast or accurate), no plot, the table
// rather than the summary alone, the six pauses, then the end.
std::vector<std::string> TableAnswers() {
  return Answers(GoldenSessionNamed("step_table").keys);
}

// The worked run's problem, then `rest`.
std::vector<std::string> StepThen(const std::vector<std::string>& rest) {
  std::vector<std::string> answers = TableAnswers();
  answers.resize(8);
  answers.insert(answers.end(), rest.begin(), rest.end());
  return answers;
}

using testing::PrintTo;

class GoldenRun : public ::testing::TestWithParam<GoldenSession> {};

TEST_P(GoldenRun, GivesTheRecordedTranscriptStatusAndSamples) {
  const GoldenSession& session = GetParam();
  const std::string samples =
      ::testing::TempDir() + "zorvant_golden_" + session.name + "_" + std::to_string(getpid());
  std::vector<std::string> arguments = session.arguments;
  if (session.has_samples) arguments.insert(arguments.begin(), {"--samples", samples});
  const Finished run = RunWithKeys(session.keys, Streams::kPipe, arguments);
  EXPECT_EQ(run.out, session.transcript);
  EXPECT_EQ(run.status, session.status);
  EXPECT_EQ(run.err, session.errors);
  if (session.has_samples) {
    EXPECT_EQ(ReadFile(samples), session.samples);
  }
  std::remove(samples.c_str());
}

INSTANTIATE_TEST_SUITE_P(Pipe, GoldenRun, ::testing::ValuesIn(GoldenSessions()),
                         testing::CaseName());

// A golden session's keys typed otherwise: the line ends of a terminal or of another system,
// corrections, the last line end left out. The run must be the session's all the same.
struct KeysVariant {
  const char* name;
  const char* session;
  std::string (*keys)(const std::string& golden_keys);
};

class GoldenKeysVariant : public ::testing::TestWithParam<KeysVariant> {};

TEST_P(GoldenKeysVariant, GivesTheSessionsTranscriptAndStatus) {
  const GoldenSession& session = GoldenSessionNamed(GetParam().session);
  const Finished run = RunWithKeys(GetParam().keys(session.keys));
  EXPECT_EQ(run.out, session.transcript);
  EXPECT_EQ(run.status, session.status);
  EXPECT_EQ(run.err, session.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Pipe, GoldenKeysVariant,
    ::testing::Values(
        // Backspace (8 and 127) in the kind and in the time limit; the second 127 meets an empty
        // line.
        KeysVariant{"StepTableCrLfAndBackspaces", "step_table",
                    [](const std::string& keys) {
                      std::vector<std::string> answers = Answers(keys);
                      answers[0] = "3\b" + answers[0];
                      answers[6] = "7\x7f\x7f" + answers[6];
                      return Lines(answers, "\r\n");
                    }},
        KeysVariant{"StepTableCrAlone", "step_table",
                    [](const std::string& keys) { return Lines(Answers(keys), "\r"); }},
        KeysVariant{"StepPlotCrLf", "step_plot",
                    [](const std::string& keys) { return Lines(Answers(keys), "\r\n"); }},
        // The last answer, the new-run question's N, with no line end after it.
        KeysVariant{"LastAnswerWithoutALineEnd", "step_plot",
                    [](const std::string& keys) { return keys.substr(0, keys.size() - 1); }}),
    testing::CaseName());

// The transcript of a program that ends at the first question: the banner, up to the kind
// question with nothing typed after its "? ".
std::string UpToTheFirstQuestion() {
  const std::string ended = GoldenSessionNamed("input_ended").transcript;
  const std::string question = "4 FOR OTHER?";
  return ended.substr(0, ended.find(question) + question.size()) + "\n";
}

TEST(PipeSession, EmptyInputEndsAtTheFirstQuestion) {
  const Finished run = RunWithKeys("");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "zorvant: input ended\n");
  EXPECT_EQ(run.out, UpToTheFirstQuestion());
}

// UTF-8 in the keys: a character with a code page 437 code shows as itself, one without (the
// note sign, whose glyph belongs to code 13) as "?", and neither ends the line.
TEST(PipeSession, TypedUtf8ShowsAsOnTheTerminal) {
  std::vector<std::string> answers = TableAnswers();
  answers[10] = "\xc3\xa9\xe2\x99\xaa";  // the first pause: e acute, the note sign
  const Finished run = RunWithKeys(Lines(answers));
  EXPECT_EQ(run.status, 0);
  std::string expected = GoldenSessionNamed("step_table").transcript;
  const std::string pause = " PRESS ENTER TO CONTINUE?\n";
  expected.replace(expected.find(pause), pause.size(), " PRESS ENTER TO CONTINUE? \xc3\xa9?\n");
  EXPECT_EQ(run.out, expected);
}

// The data rows of every table in a transcript: the lines between the header and the empty
// line before the summary, pause lines left out.
std::vector<std::string> TableRows(const std::string& transcript) {
  std::vector<std::string> rows;
  std::istringstream lines(transcript);
  bool in_table = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "VALUE         TIME") {
      in_table = true;
    } else if (line.empty()) {
      in_table = false;
    } else if (in_table && line != " PRESS ENTER TO CONTINUE?") {
      rows.push_back(line);
    }
  }
  return rows;
}

// The last blank-separated field: the row's time.
std::string TimeOf(const std::string& row) {
  return row.substr(row.find_last_of(' ') + 1);
}

// Rows scroll off the top while the table runs and the rest stand in the block at the end:
// every row must come out once, in order, whatever way it left the screen.
TEST(PipeSession, ScrolledTableHoldsEveryRowOnceInOrder) {
  struct Run {
    std::string time_limit;
    std::string accuracy;
    int time_step;  // between rows
  };
  for (const Run& settings : {Run{"100", "F", 1}, Run{"1000", "A", 10}}) {
    SCOPED_TRACE(settings.accuracy);
    std::vector<std::string> answers = TableAnswers();
    answers[6] = settings.time_limit;
    answers[7] = settings.accuracy;
    const Finished run = RunWithKeys(Lines(answers));
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> rows = TableRows(run.out);
    ASSERT_EQ(rows.size(), 101U);
    for (int j = 0; j <= 100; ++j) {
      EXPECT_EQ(TimeOf(rows[static_cast<std::size_t>(j)]), std::to_string(j * settings.time_step))
          << "row " << j;
    }
  }
}

// A terminating signal while the program waits on an open pipe: the transcript is finished
// with the screen as it stands, and the program dies by the signal.
TEST(PipeSession, TerminatedWhileWaitingFinishesTheTranscript) {
  int keys[2];
  ASSERT_EQ(pipe2(keys, O_CLOEXEC), 0);
  RunningProgram program({.in = keys[0]});
  close(keys[0]);
  ASSERT_EQ(write(keys[1], "2\n", 2), 2);
  // The clear after the kind's answer writes the banner's screen; it is out once the program
  // waits for the order.
  EXPECT_TRUE(program.ReadUntil("3 FOR RAMP,4 FOR OTHER? 2\n"));
  program.Signal(SIGTERM);
  const Finished run = program.Wait();
  close(keys[1]);
  EXPECT_EQ(run.signal, SIGTERM);
  const std::string tail = "4 FOR OTHER? 2\nORDER OF DENOMINATOR ?\n";
  ASSERT_GE(run.out.size(), tail.size());
  EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
}

// Keys that end the program at the solve's first step boundary, as a terminating signal that
// arrives during the solve does.
class EndedInTheSolve : public ScriptedKeys {
 public:
  using ScriptedKeys::ScriptedKeys;
  void AtStepBoundary() override { throw ProgramInterrupted{SIGTERM}; }
};

// The transcript of an in-process run of `keys` that ends in the solve.
std::string TranscriptEndedInTheSolve(const std::string& keys) {
  MemoryFile out;
  EndedInTheSolve script(keys);
  TranscriptDisplay transcript(out.fd());
  Console console;
  console.keys = &script;
  console.Attach(transcript);
  ProgramState state;
  EXPECT_EQ(ExitStatus(RunProgram(console, state).ending), 128 + SIGTERM);
  return out.Contents();
}

// Waits until `path` exists; false when it never comes.
bool Appears(const std::string& path) {
  for (int i = 0; i < 3000; ++i) {
    if (access(path.c_str(), F_OK) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A terminating signal during a solve of ten seconds (FCN takes 10 ms a step) ends it at the
// next step, through the program's own way out: the transcript is finished with its last screen
// (the deadline a second later would leave it cut off), and the program dies by the signal.
TEST(PipeSession, TerminatedDuringASlowSolveFinishesTheTranscript) {
  const std::string started =
      ::testing::TempDir() + "zorvant_solve_started_" + std::to_string(getpid());
  std::remove(started.c_str());
  ASSERT_EQ(setenv("ZORVANT_SOLVE_STARTED", started.c_str(), 1), 0);
  const std::string keys = Lines({"4", "1", "0", "1", "1", "1", "10", "A", "N", "Y", "N"});
  int pipe_keys[2];
  ASSERT_EQ(pipe2(pipe_keys, O_CLOEXEC), 0);
  ASSERT_EQ(write(pipe_keys[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  close(pipe_keys[1]);
  RunningProgram program({.in = pipe_keys[0]}, {}, kSlowFcnProgram);
  close(pipe_keys[0]);
  EXPECT_TRUE(Appears(started)) << "the solve did not start";
  program.Signal(SIGTERM);
  const Finished run = program.Wait();
  std::remove(started.c_str());
  EXPECT_EQ(run.signal, SIGTERM);
  EXPECT_EQ(run.out, TranscriptEndedInTheSolve(keys));
  EXPECT_EQ(run.err, "");
}

// A transcript that cannot be written (a full disk, a reader that has gone) is a failure, never
// reported as success, and the program is not killed by SIGPIPE before it could put a terminal
// back.
TEST(PipeSession, UnwritableTranscriptEndsWithStatus1) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  int gone[2];
  ASSERT_EQ(pipe2(gone, O_CLOEXEC), 0);
  close(gone[0]);  // nobody will ever read the transcript
  const struct {
    int out;
    const char* reason;
  } cases[] = {{full, "No space left on device"}, {gone[1], "Broken pipe"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const Finished run = RunWithKeys(Lines(StepThen({"N", "Y", "N"})), c.out);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("zorvant: cannot write the transcript to standard output: ") +
                           c.reason + "\n");
  }
  close(full);
  close(gone[1]);
}

// A name typed to do harm shows as text: no message moves the cursor, clears the screen of the
// terminal that shows standard error or sets its title.
TEST(PipeSession, NamesInMessagesCarryNoControlByte) {
  const struct {
    std::vector<std::string> args;
    std::string err;
    int status;
  } cases[] = {
      {{"--samples", "nodir/\x1b[2J\a"},
       "zorvant: cannot write 'nodir/\\033[2J\\007': No such file or directory\n",
       1},
      {{"--\x1b]0;pwned\a"},
       "zorvant: unknown option '--\\033]0;pwned\\007'\nTry 'zorvant --help'.\n",
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const Finished run = RunWithKeys("", Streams::kPipe, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    for (const char byte : run.err) {
      const auto code = static_cast<unsigned char>(byte);
      EXPECT_TRUE(byte == '\n' || (code >= 32 && code != 127)) << "byte " << int{code};
    }
  }
}

// The usage or the version on a standard output that cannot take it: a failure, status 1.
TEST(PipeSession, UsageOrVersionThatCannotBeWrittenIsAFailure) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  for (const char* option : {"--version", "--help"}) {
    SCOPED_TRACE(option);
    RunningProgram program({.in = Streams::kClosed, .out = full}, {option});
    const Finished run = program.Wait();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zorvant: cannot write to standard output\n");
  }
  close(full);
}

// The transcript's last write, the last screen written as the displays finish, is the one that
// fails: a file one byte short of the whole transcript (SIGXFSZ ignored, so the write fails with
// EFBIG). That failure is the end too: status 1, never taken for a signal.
TEST(PipeSession, TranscriptFailingAsTheDisplaysFinishEndsWithStatus1) {
  const std::string keys = Lines(StepThen({"N", "Y", "N"}));
  const std::size_t whole = RunWithKeys(keys).out.size();
  ASSERT_GT(whole, 1U);
  const std::string dir = ::testing::TempDir();
  const std::string id = std::to_string(getpid());
  const std::string keys_file = dir + "zorvant_cut_keys_" + id;
  const std::string out_file = dir + "zorvant_cut_out_" + id;
  const std::string err_file = dir + "zorvant_cut_err_" + id;
  std::ofstream(keys_file) << keys;
  const std::string command = "trap '' XFSZ; exec prlimit --fsize=" + std::to_string(whole - 1) +
                              " " + Quoted(kProgram) + " < " + Quoted(keys_file) + " > " +
                              Quoted(out_file) + " 2> " + Quoted(err_file);
  const int status = std::system(("sh -c " + Quoted(command)).c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
  EXPECT_EQ(ReadFile(err_file),
            "zorvant: cannot write the transcript to standard output: File too large\n");
  EXPECT_EQ(ReadFile(out_file).size(), whole - 1);
  for (const std::string& file : {keys_file, out_file, err_file}) std::remove(file.c_str());
}

// A closed standard input is one that cannot be read: a failure with the system's reason,
// found before anything is written. A run given by options never reads it.
TEST(PipeSession, ClosedStandardInputIsAFailureBeforeTheBanner) {
  RunningProgram program({.in = Streams::kClosed});
  const Finished run = program.Wait();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "zorvant: cannot read the keys from standard input: Bad file descriptor\n");
  EXPECT_EQ(run.out, "");

  RunningProgram options({.in = Streams::kClosed},
                         {"--step", "--denominator=1,1", "--time-limit=100", "--plot"});
  const Finished given = options.Wait();
  EXPECT_EQ(given.status, 0);
  EXPECT_EQ(given.err, "");
  EXPECT_EQ(given.out, GoldenSessionNamed("step_plot").transcript);
}

// Standard input that cannot be read (`zorvant < /`, `zorvant 0> file`, `zorvant 0>&1 | cat`) is
// a failure with its reason, never "input ended" nor a wait for ever; the transcript is finished
// as the screen stood.
TEST(PipeSession, UnreadableStandardInputIsAFailureWithItsReason) {
  const std::string file = ::testing::TempDir() + "zorvant_write_only_" + std::to_string(getpid());
  int pipe_ends[2];
  ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);  // the read end stays open: the pipe never ends
  const struct {
    int in;
    const char* reason;
  } cases[] = {
      {open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC), "Is a directory"},
      {open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), "Bad file descriptor"},
      {pipe_ends[1], "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    ASSERT_GE(c.in, 0);
    RunningProgram program({.in = c.in});
    const Finished run = program.Wait();
    close(c.in);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              std::string("zorvant: cannot read the keys from standard input: ") + c.reason + "\n");
    EXPECT_EQ(run.out, UpToTheFirstQuestion());
  }
  close(pipe_ends[0]);
  std::remove(file.c_str());
}

}  // namespace
}  // namespace zorvant::testing
