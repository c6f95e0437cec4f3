// The built program with its keys from a file or a pipe and its transcript on standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// No session of these tests takes more than a moment; past this the program is taken as hung.
constexpr auto kHangLimit = std::chrono::seconds(60);

struct Finished {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 when the program did not exit by itself
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Golden(const std::string& name) {
  return ReadFile(std::string(ZORVANT_TEST_DATA) + "/" + name);
}

// The program started with standard input from `stdin_fd` and its two outputs on pipes.
class RunningProgram {
 public:
  explicit RunningProgram(int stdin_fd) {
    // Close-on-exec everywhere: the program gets only its three standard streams.
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) ADD_FAILURE() << "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stdin_fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    char* argv[] = {const_cast<char*>(ZORVANT_EXE), nullptr};
    const int spawned = posix_spawn(&pid_, ZORVANT_EXE, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      pid_ = -1;
      ADD_FAILURE() << "cannot start " << ZORVANT_EXE;
    }
    close(out[1]);
    close(err[1]);
    out_fd_ = out[0];
    err_fd_ = err[0];
  }

  // Reads standard output until it holds `text` (or ends); true when it does.
  bool ReadUntil(const std::string& text) {
    while (finished_.out.find(text) == std::string::npos) {
      if (!ReadSome()) return false;
    }
    return true;
  }

  void Signal(int number) {
    if (pid_ > 0) kill(pid_, number);
  }

  // Reads both outputs to their ends and waits for the exit.
  Finished Wait() {
    while (ReadSome()) {
    }
    int wait_status = 0;
    if (pid_ > 0 && waitpid(pid_, &wait_status, 0) == pid_ && WIFEXITED(wait_status)) {
      finished_.status = WEXITSTATUS(wait_status);
    } else {
      ADD_FAILURE() << "zorvant did not exit by itself; wait status " << wait_status;
    }
    close(out_fd_);
    close(err_fd_);
    return finished_;
  }

 private:
  // One read from whichever output has something; false once both have ended.
  bool ReadSome() {
    pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    std::string* targets[2] = {&finished_.out, &finished_.err};
    for (;;) {
      if (out_open_ + err_open_ == 0) return false;
      fds[0].fd = out_open_ ? out_fd_ : -1;
      fds[1].fd = err_open_ ? err_fd_ : -1;
      const auto left = kHangLimit - (std::chrono::steady_clock::now() - start_);
      const int ms =
          static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
      const int ready = poll(fds, 2, ms > 0 ? ms : 0);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        ADD_FAILURE() << "zorvant hung; killed";
        Signal(SIGKILL);
        out_open_ = err_open_ = false;
        return false;
      }
      bool* open[2] = {&out_open_, &err_open_};
      for (int i = 0; i < 2; ++i) {
        if (fds[i].revents == 0) continue;
        char buffer[4096];
        const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
        if (count > 0) {
          targets[i]->append(buffer, static_cast<std::size_t>(count));
          return true;
        }
        *open[i] = false;
      }
    }
  }

  pid_t pid_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  bool out_open_ = true;
  bool err_open_ = true;
  Finished finished_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Runs the program on `keys` as a file on standard input, the way `zorvant < answers` does.
Finished RunWithKeys(const std::string& keys) {
  std::string path = ::testing::TempDir() + "zorvant_keys_XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  EXPECT_GE(fd, 0) << "cannot create " << path;
  EXPECT_EQ(write(fd, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  lseek(fd, 0, SEEK_SET);
  RunningProgram program(fd);
  close(fd);
  unlink(path.c_str());
  return program.Wait();
}

// The answers as lines, each ended by `line_end`.
std::string Lines(const std::vector<std::string>& answers, const std::string& line_end = "\n") {
  std::string keys;
  for (const std::string& answer : answers) keys += answer + line_end;
  return keys;
}

// The step response of 1/(s + 1) to time 100, fast: kind, order, A(1), A(0), B(1), B(0), time
// limit, fast or accurate.
const std::vector<std::string> kStepProblem = {"2", "1", "0", "1", "1", "1", "100", "F"};

std::vector<std::string> StepThen(std::vector<std::string> rest) {
  std::vector<std::string> answers = kStepProblem;
  answers.insert(answers.end(), rest.begin(), rest.end());
  return answers;
}

// No plot, the table rather than the summary alone, the six pauses, then the end.
const std::vector<std::string> kTableAnswers = StepThen({"N", "", "", "", "", "", "", "", "N"});
const std::vector<std::string> kPlotAnswers = StepThen({"Y", "N"});

struct GoldenCase {
  const char* name;
  std::string keys;
  const char* golden;
  int status;
  const char* err;
};

class GoldenSession : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenSession, TranscriptAndStatusAsExpected) {
  const GoldenCase& session = GetParam();
  const Finished run = RunWithKeys(session.keys);
  EXPECT_EQ(run.out, Golden(session.golden));
  EXPECT_EQ(run.status, session.status);
  EXPECT_EQ(run.err, session.err);
}

// Backspace (8 and 127) in the kind and in the time limit; the second 127 meets an empty line.
std::string WithBackspaces(const std::string& line_end) {
  std::vector<std::string> answers = kTableAnswers;
  answers[0] = "3\b2";
  answers[6] =
      "7\x7f\x7f"
      "100";
  return Lines(answers, line_end);
}

INSTANTIATE_TEST_SUITE_P(
    Pipe, GoldenSession,
    ::testing::Values(
        GoldenCase{"StepTable", Lines(kTableAnswers), "step_table.txt", 0, ""},
        GoldenCase{"StepTableCrLfAndBackspaces", WithBackspaces("\r\n"), "step_table.txt", 0, ""},
        GoldenCase{"StepTableCrAlone", Lines(kTableAnswers, "\r"), "step_table.txt", 0, ""},
        GoldenCase{"StepPlot", Lines(kPlotAnswers), "step_plot.txt", 0, ""},
        GoldenCase{"StepPlotCrLf", Lines(kPlotAnswers, "\r\n"), "step_plot.txt", 0, ""},
        // B(0) = 0: the first step divides by zero.
        GoldenCase{"ErrorStop", Lines({"2", "1", "0", "1", "0", "1", "100", "F"}), "error_stop.txt",
                   1, ""},
        // The keys end while A(0) is being typed: the screen is kept with the typed "1" on it.
        GoldenCase{"InputEndsInAnAnswer", "2\n1\n0\n1", "input_ended.txt", 2,
                   "zorvant: input ended\n"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

TEST(PipeSession, EmptyInputEndsAtTheFirstQuestion) {
  const Finished run = RunWithKeys("");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "zorvant: input ended\n");
  // The banner, up to the kind question with nothing typed after its "? ".
  const std::string ended = Golden("input_ended.txt");
  const std::string question = "4 FOR OTHER?";
  EXPECT_EQ(run.out, ended.substr(0, ended.find(question) + question.size()) + "\n");
}

// UTF-8 in the keys: a character with a code page 437 code shows as itself, one without (the
// note sign, whose glyph belongs to code 13) as "?", and neither ends the line.
TEST(PipeSession, TypedUtf8ShowsAsOnTheTerminal) {
  std::vector<std::string> answers = kTableAnswers;
  answers[10] = "\xc3\xa9\xe2\x99\xaa";  // the first pause: e acute, the note sign
  const Finished run = RunWithKeys(Lines(answers));
  EXPECT_EQ(run.status, 0);
  std::string expected = Golden("step_table.txt");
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
    std::vector<std::string> answers = kTableAnswers;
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
// with the screen as it stands, and the status tells the signal.
TEST(PipeSession, TerminatedWhileWaitingFinishesTheTranscript) {
  int keys[2];
  ASSERT_EQ(pipe2(keys, O_CLOEXEC), 0);
  RunningProgram program(keys[0]);
  close(keys[0]);
  ASSERT_EQ(write(keys[1], "2\n", 2), 2);
  // The clear after the kind's answer writes the banner's screen; it is out once the program
  // waits for the order.
  EXPECT_TRUE(program.ReadUntil("3 FOR RAMP,4 FOR OTHER? 2\n"));
  program.Signal(SIGTERM);
  const Finished run = program.Wait();
  close(keys[1]);
  EXPECT_EQ(run.status, 143);
  const std::string tail = "4 FOR OTHER? 2\nORDER OF DENOMINATOR ?\n";
  ASSERT_GE(run.out.size(), tail.size());
  EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
}

// A transcript that cannot be written is a failure, never reported as success.
TEST(PipeSession, UnwritableTranscriptEndsWithStatus1) {
  const std::string keys = ::testing::TempDir() + "zorvant_full_keys";
  std::ofstream(keys) << Lines(StepThen({"N", "Y", "N"}));
  const std::string err = ::testing::TempDir() + "zorvant_full_err";
  const int status = std::system(
      (std::string("'") + ZORVANT_EXE + "' < '" + keys + "' > /dev/full 2> '" + err + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(err), "zorvant: cannot write the transcript to standard output\n");
  std::remove(keys.c_str());
  std::remove(err.c_str());
}

// A closed standard input is input that has ended.
TEST(PipeSession, ClosedStandardInputEndsAtTheFirstQuestion) {
  const std::string err = ::testing::TempDir() + "zorvant_closed_err";
  const int status = std::system(
      (std::string("timeout 20 '") + ZORVANT_EXE + "' <&- > /dev/null 2> '" + err + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(ReadFile(err), "zorvant: input ended\n");
  std::remove(err.c_str());
}

// A transcript whose reader has gone: the write fails, the program says so and ends with 1
// (it is not killed by SIGPIPE before it could put a terminal back).
TEST(PipeSession, TranscriptReaderGoneEndsWithStatus1) {
  const std::string keys = ::testing::TempDir() + "zorvant_gone_keys";
  std::ofstream(keys) << Lines(StepThen({"N", "Y", "N"}));
  const std::string err = ::testing::TempDir() + "zorvant_gone_err";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  close(out[0]);  // nobody will ever read the transcript
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int in = open(keys.c_str(), O_RDONLY);
    const int error = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    execl(ZORVANT_EXE, ZORVANT_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(err), "zorvant: cannot write the transcript to standard output\n");
  std::remove(keys.c_str());
  std::remove(err.c_str());
}

}  // namespace
