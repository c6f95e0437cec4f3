// The program as a process on a pseudo-terminal: how each signal ends it (the wait status itself,
// not a shell's 128 + n), signals ignored at start, a terminal that hangs up or does not read,
// a closed standard output; and with its output on a pipe, a reader that goes away or never
// reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "built_program.h"
#include "memory_file.h"
#include "outputs/transcript.h"
#include "pty_program.h"
#include "session.h"
#include "terminal/posix_config.h"

extern char** environ;

namespace zorvant {
namespace {

using namespace testing;

constexpr const char* kFirstPrompt = "4 FOR OTHER?";

// One run of the step response shown as a table, then a new run (time limit, fast): over and
// over this sends far more than any terminal or pipe buffers.
std::string TableRuns(int count, const std::string& enter) {
  std::string keys;
  for (const char* answer : {"2", "1", "0", "1", "1", "1", "100", "F"}) keys += answer + enter;
  for (int i = 0; i < count; ++i) {
    keys += "N" + enter;  // no plot
    keys += enter;        // the table, not the summary alone
    for (int pause = 0; pause < 6; ++pause) keys += enter;
    keys += enter + "100" + enter + "F" + enter;  // a new run
  }
  return keys;
}

// The terminal as the program found it: the same termios, autowrap and the cursor back on.
void ExpectRestored(PtyProgram& program) {
  EXPECT_TRUE(SameModes(program.Modes(), program.modes_before())) << "termios differ";
  EXPECT_TRUE(LastIs(program.output(), "\x1b[?7h", "\x1b[?7l")) << "autowrap left off";
  EXPECT_TRUE(LastIs(program.output(), "\x1b[?25h", "\x1b[?25l")) << "cursor left hidden";
}

// Types a key and sees it drawn: the program is alive and answering.
bool TypedKeyIsDrawn(PtyProgram& program, const std::string& key) {
  const std::size_t from = program.output().size();
  program.Type(key);
  return program.ReadUntil(key, from);
}

void ExpectKilledBy(int status, int signal) {
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
      << DescribeWaitStatus(status) << ", expected death by signal " << signal;
}

class ProcessOnAPty : public ::testing::TestWithParam<int> {};

// Terminating signals end the program its own way (screen kept, transcript finished), fatal
// ones from the handler; either way it dies by the signal itself, so a shell loop stops.
TEST_P(ProcessOnAPty, DiesByTheSignalWithTheTerminalRestored) {
  if (!ZORVANT_HAVE_REALTIME_SIGNALS && GetParam() >= SIGRTMIN && GetParam() <= SIGRTMAX) {
    GTEST_SKIP() << "this build handles no real-time signals (ZORVANT_HAVE_REALTIME_SIGNALS 0)";
  }
  PtyProgram program;
  ASSERT_TRUE(program.ReadUntil(kFirstPrompt));
  ASSERT_TRUE(TypedKeyIsDrawn(program, "7"));
  const std::size_t typed = program.output().size();
  program.Signal(GetParam());
  ExpectKilledBy(program.Wait(), GetParam());
  ExpectRestored(program);
  // The cursor stood after "? 7": the shell's prompt must start a row of its own.
  EXPECT_NE(program.output().find('\n', typed), std::string::npos) << "no new row at the end";
  EXPECT_EQ(program.err(), "");
}

// A test's name for a signal: its abbreviation, or RTMIN / RTMAX.
std::string SignalName(int signal) {
  if (signal == SIGRTMIN) return "RTMIN";
  if (signal == SIGRTMAX) return "RTMAX";
  return sigabbrev_np(signal);
}

// Every signal whose default action ends the process, SIGALRM from outside among them.
INSTANTIATE_TEST_SUITE_P(Signals, ProcessOnAPty,
                         ::testing::Values(SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2,
                                           SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS,
                                           SIGTRAP, SIGIO, SIGPWR, SIGRTMIN, SIGRTMAX, SIGSEGV,
                                           SIGBUS, SIGFPE, SIGILL, SIGABRT),
                         [](const auto& info) { return SignalName(info.param); });

struct IgnoredCase {
  int ignored;
  int then;  // a signal that still ends the program
};

class IgnoredAtStart : public ::testing::TestWithParam<IgnoredCase> {};

// nohup, or a background job of a shell without job control: the signal stays ignored, and
// nothing hands the terminal back (SIGTSTP would, were it not ignored).
TEST_P(IgnoredAtStart, StaysIgnored) {
  PtyOptions options;
  options.ignored = {GetParam().ignored};
  PtyProgram program(options);
  ASSERT_TRUE(program.ReadUntil(kFirstPrompt));
  const std::size_t before_signal = program.output().size();
  program.Signal(GetParam().ignored);
  EXPECT_TRUE(TypedKeyIsDrawn(program, "7")) << "the program stopped answering";
  EXPECT_EQ(program.output().find("\x1b[?7h", before_signal), std::string::npos)
      << "the terminal was handed back";
  program.Signal(GetParam().then);
  ExpectKilledBy(program.Wait(), GetParam().then);
  ExpectRestored(program);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, IgnoredAtStart,
    ::testing::Values(IgnoredCase{SIGHUP, SIGTERM}, IgnoredCase{SIGINT, SIGTERM},
                      IgnoredCase{SIGQUIT, SIGTERM}, IgnoredCase{SIGTERM, SIGINT},
                      IgnoredCase{SIGUSR1, SIGTERM},
                      // The deadline's own signal: ignored from outside all the same.
                      IgnoredCase{SIGALRM, SIGTERM}, IgnoredCase{SIGTSTP, SIGTERM}),
    [](const auto& info) { return SignalName(info.param.ignored); });

// The terminal goes away (its window closed): the end of a SIGHUP, never "input ended"; with
// SIGHUP ignored the read that finds the terminal gone ends the program with status 129. With
// the keys from a pipe it is the next write to the terminal that finds it gone (EIO).
TEST(TerminalHangsUp, EndsAsSighupDoes) {
  for (const bool keys_from_pipe : {false, true}) {
    for (const bool ignored : {false, true}) {
      SCOPED_TRACE(std::string(keys_from_pipe ? "keys from a pipe, " : "keys from the terminal, ") +
                   (ignored ? "SIGHUP ignored" : "SIGHUP as usual"));
      PtyOptions options;
      if (ignored) options.ignored = {SIGHUP};
      options.keys_from_pipe = keys_from_pipe;
      PtyProgram program(options);
      ASSERT_TRUE(program.ReadUntil(kFirstPrompt));
      program.CloseMaster();
      // Echoed on the terminal that has gone; then the keys end, which is not what ends the run.
      if (keys_from_pipe) program.PipeKeys("2\n");
      const int status = program.Wait();
      if (ignored) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 129) << DescribeWaitStatus(status);
      } else {
        ExpectKilledBy(status, SIGHUP);
      }
      EXPECT_EQ(program.err(), "");
    }
  }
}

// Keys typed before the program took the terminal: the cooked terminal turned each Enter into a
// LF, and those are Enters; a Ctrl-J typed once the program has the terminal is character 10,
// which a number answer skips. The transcript is the model's for the same keys.
TEST(TypeAhead, EntersTypedBeforeRawModeCountAndCtrlJAfterIsACharacter) {
  const std::string transcript =
      ::testing::TempDir() + "zorvant_type_ahead_" + std::to_string(getpid());
  const std::string rest = "0\r1\r1\r1\r100\rF\rN\rY\rN\r";
  PtyOptions options;
  options.type_ahead = "2\r1\r";
  options.stdout_path = transcript;
  PtyProgram program(options);
  ASSERT_TRUE(program.ReadUntil(kFirstPrompt));
  program.Type("\n" + rest);
  const int status = program.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << DescribeWaitStatus(status);

  Session model;
  model.keys.Add("2\r1\r");
  model.keys.Add(CharacterKey('\n'));
  model.keys.Add(rest);
  const MemoryFile expected;
  TranscriptDisplay display(expected.fd());
  model.console.Attach(display);
  EXPECT_EQ(model.Run(), kNormalEnd);
  EXPECT_EQ(ReadFile(transcript), expected.Contents());
  std::remove(transcript.c_str());
}

// `zorvant >&-` at a terminal: refused before anything is drawn, so that nothing the program
// opens takes descriptor 1.
TEST(ClosedStandardOutput, IsAFailedWriteBeforeAnythingIsDrawn) {
  PtyOptions options;
  options.close_stdout = true;
  PtyProgram program(options);
  const int status = program.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << DescribeWaitStatus(status);
  EXPECT_EQ(program.err(),
            "zorvant: cannot write the transcript to standard output: Bad file descriptor\n");
  EXPECT_EQ(program.output(), "");
}

// --samples naming a terminal, by whatever name and also when it is standard input or output:
// refused before anything is drawn, and the open never waits.
TEST(SamplesNamingATerminal, IsRefusedBeforeAnythingIsDrawn) {
  const std::string transcript = ::testing::TempDir() + "zorvant-samples-on-a-terminal.txt";
  const struct {
    const char* name;
    std::string file;
    std::string stdout_path;
  } cases[] = {
      {"the controlling terminal", "/dev/tty", ""},
      {"the picture's own, standard output", PtyOptions::kItsTerminal, ""},
      {"standard input's, the picture's too", "/dev/stdin", transcript},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtyOptions options;
    options.args = {"--samples", c.file};
    options.stdout_path = c.stdout_path;
    PtyProgram program(options);
    const int status = program.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << DescribeWaitStatus(status);
    const std::string shown = c.file == PtyOptions::kItsTerminal ? program.terminal_name() : c.file;
    EXPECT_EQ(program.err(), "zorvant: '" + shown + "' is a terminal\n");
    EXPECT_EQ(program.output(), "") << "drawn on the terminal";
    EXPECT_TRUE(SameModes(program.Modes(), program.modes_before())) << "termios differ";
    if (!c.stdout_path.empty()) {
      EXPECT_EQ(ReadFile(c.stdout_path), "") << "a transcript written";
    }
  }
  std::remove(transcript.c_str());
}

// An error stop on a terminal whose standard error goes elsewhere (a log): the row the screen
// shows goes there too, then its cause. Where standard error is that terminal, only the cause
// is added, once the terminal is restored (ExitPath).
TEST(ErrorStopOnATerminal, TellsStandardErrorItsRow) {
  PtyProgram program;
  ASSERT_TRUE(program.ReadUntil(kFirstPrompt));
  // B(0) = 0: the first step divides by zero.
  program.Type("2\r1\r0\r1\r0\r1\r100\rF\r");
  const int status = program.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << DescribeWaitStatus(status);
  EXPECT_EQ(program.err(),
            "zorvant: Error 11  at pgm-ctr: 213\nzorvant: note: error 11: the leading "
            "denominator coefficient B( 1 ) is 0\n");
  EXPECT_NE(program.output().find("Error 11  at pgm-ctr: 213"), std::string::npos);
}

// A terminal that reports no size (0 x 0) is not known to be too small: the program runs.
TEST(UnknownSize, TerminalReportingNoSizeGetsThePicture) {
  PtyOptions options;
  options.sized = false;
  PtyProgram program(options);
  ASSERT_TRUE(program.ReadUntil(kFirstPrompt)) << program.err();
  EXPECT_TRUE(TypedKeyIsDrawn(program, "7"));
  program.Signal(SIGTERM);
  ExpectKilledBy(program.Wait(), SIGTERM);
  EXPECT_EQ(program.err(), "");
}

// A terminal handed down open without blocking, whose reader falls behind: the writes that would
// block wait for room, so the terminal gets every byte, the same as a terminal that blocks.
TEST(NonBlockingTerminal, ReaderFallingBehindStillGetsEveryByte) {
  const std::string keys = TableRuns(40, "\r") + "N\r\r\r\r\r\r\r\rN\r";
  std::string bytes[2];
  for (const bool nonblocking : {true, false}) {
    SCOPED_TRACE(nonblocking ? "non-blocking" : "blocking");
    PtyOptions options;
    options.nonblocking = nonblocking;
    PtyProgram program(options);
    ASSERT_TRUE(program.ReadUntil(kFirstPrompt));
    program.Type(keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // unread, the terminal fills
    const int status = program.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << DescribeWaitStatus(status);
    bytes[nonblocking ? 0 : 1] = program.output();
  }
  EXPECT_GT(bytes[1].size(), 65536U) << "too little to fill the terminal";
  EXPECT_TRUE(bytes[0] == bytes[1]) << bytes[0].size() << " bytes instead of " << bytes[1].size();
}

// Polls until the program sits in a write that its reader does not take.
bool BecomesBlockedInWrite(const std::function<bool()>& blocked) {
  for (int i = 0; i < 2000; ++i) {
    if (blocked()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A terminal that does not read: the program blocks drawing, and SIGTERM still ends it (what
// cannot be written within a second is discarded), with the modes put back and the restore's
// bytes the last the terminal reads once it reads again.
TEST(BlockedOutput, TerminalThatDoesNotReadGivesWayToSigterm) {
  PtyProgram program;
  ASSERT_TRUE(program.ReadUntil(kFirstPrompt));
  program.Type(TableRuns(60, "\r"));
  ASSERT_TRUE(BecomesBlockedInWrite([&] { return program.BlockedInWrite(); }))
      << "the terminal's buffer never filled";
  program.Signal(SIGTERM);
  ExpectKilledBy(program.Wait(/*read=*/false), SIGTERM);
  ExpectRestored(program);
}

// `zorvant < keys | sleep 30`: the transcript's reader does not read.
TEST(BlockedOutput, PipeThatIsNotReadGivesWayToSigterm) {
  const std::string keys =
      ::testing::TempDir() + "zorvant_blocked_keys_" + std::to_string(getpid());
  std::ofstream(keys) << TableRuns(60, "\n");
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, keys.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(kProgram), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, kProgram, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  const auto blocked = [pid] {
    std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    call >> number;
    return number == SYS_write;
  };
  EXPECT_TRUE(BecomesBlockedInWrite(blocked)) << "the pipe never filled";
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 3000 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (waitpid(pid, &status, WNOHANG) == 0) {
    ADD_FAILURE() << "zorvant hung; killed";
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ExpectKilledBy(status, SIGTERM);
  close(out[0]);
  std::remove(keys.c_str());
}

// `(answers; yes) | zorvant | head -1`: once head is gone the next write fails and ends the
// program, however many keys are still to come.
TEST(ReaderGone, EndsAtTheFirstFailedWrite) {
  const std::string dir = ::testing::TempDir();
  const std::string status_file = dir + "zorvant_gone_status_" + std::to_string(getpid());
  const std::string err_file = dir + "zorvant_gone_err_" + std::to_string(getpid());
  const std::string script_file = dir + "zorvant_gone_script_" + std::to_string(getpid());
  std::ofstream(script_file) << "(printf '2\\n1\\n0\\n1\\n1\\n1\\n'; yes) | timeout 30 " << kProgram
                             << " 2> " << err_file
                             << " | head -1 > /dev/null; echo ${PIPESTATUS[1]} > " << status_file
                             << "\n";
  ASSERT_EQ(std::system(("bash " + script_file).c_str()), 0);
  std::ifstream status(status_file);
  std::string text;
  std::getline(status, text);
  EXPECT_EQ(text, "1") << "124 means it did not end";
  std::ifstream err(err_file);
  std::string message;
  std::getline(err, message);
  EXPECT_EQ(message, "zorvant: cannot write the transcript to standard output: Broken pipe");
  for (const std::string& file : {script_file, status_file, err_file}) std::remove(file.c_str());
}

}  // namespace
}  // namespace zorvant
