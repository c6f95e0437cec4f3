// Every way out of the program leaves a real terminal as it found it: the same modes, the
// cursor shown on a row of its own for the shell, no scrolling region left behind, and the
// program's last picture kept. (The shell's status cannot tell an exit with 128 + n from a death
// by signal n; the pseudo-terminal tests see the wait status itself.)
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>

#include "built_program.h"
#include "case_name.h"
#include "tmux_session.h"

namespace zorvant {
namespace {

using namespace testing;

const std::string kStepProblem = "2\r1\r0\r1\r1\r1\r100\rF\r";

// The program under a shell with job control (bash); with `stops` it is expected to stop once,
// and is continued when the test says to go on. Once the program has ended and the test says to
// go on, the shell prints 30 numbered lines, which scroll the whole 25-row terminal only if no
// scrolling region is left set.
std::string ExitScript(const std::string& program, bool stops = false) {
  return ScriptFor({.program = program, .job_control = true, .stops = stops, .shell_lines = true});
}

// Types a key script: '\r' is Enter, every other byte is typed as it is.
void TypeKeys(const TmuxSession& tmux, const std::string& keys) {
  std::string text;
  for (const char c : keys) {
    if (c != '\r') {
      text += c;
      continue;
    }
    if (!text.empty()) tmux.Type(text);
    tmux.SendKeys("Enter");
    text.clear();
  }
  if (!text.empty()) tmux.Type(text);
}

// Keys typed before the program has taken the terminal would meet its cooked modes, so the first
// prompt comes first.
void TypeScript(const TmuxSession& tmux, const std::string& keys) {
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  TypeKeys(tmux, keys);
}

void Kill(const std::string& signal, const std::string& pids) {
  std::string list = pids;
  std::replace(list.begin(), list.end(), '\n', ' ');
  std::system(("kill -" + signal + " " + list).c_str());
}

// The program has ended with `status`; the terminal is restored and keeps `picture`.
void ExpectRestored(const TmuxSession& tmux, const std::string& status, const Pane& picture) {
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), status + "\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before")) << "terminal modes differ";
  ExpectPaneShows(tmux, picture, "after the end");

  ExpectShellLinesScrollTheWholePane(tmux);
}

struct ExitCase {
  const char* name;
  std::string keys;           // typed, or piped when `pipe` is set
  bool pipe;                  // the keys come from printf through a pipe, as lines
  const char* signal;         // sent once the keys are shown; nullptr for none
  bool suspend_first;         // Ctrl-Z and a resume before the signal
  const char* status;         // as the shell reports it
  const char* after;          // the line the program or the shell adds on the terminal at the end
  const char* redirect = "";  // after the program's command: 2>/dev/tty
};

using testing::PrintTo;

class ExitPath : public ::testing::TestWithParam<ExitCase> {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

// The keys as printf's format: Enter as a line end.
std::string PrintfLines(const std::string& keys) {
  std::string lines;
  for (const char c : keys) lines += c == '\r' ? std::string("\\n") : std::string(1, c);
  return lines;
}

TEST_P(ExitPath, RestoresTheTerminal) {
  const ExitCase& c = GetParam();
  const std::string program =
      (c.pipe ? "printf '" + PrintfLines(c.keys) + "' | " : "") + ProgramCommand(c.redirect);
  TmuxSession tmux(kColumns, kRows, ExitScript(program, c.suspend_first), "bash");
  const Pane shown = ModelPicture(c.keys);
  if (!c.pipe) TypeScript(tmux, c.keys);
  if (c.signal != nullptr) {
    ExpectPaneShows(tmux, shown, "before the signal");
    if (c.suspend_first) {
      tmux.SendKeys("C-z");
      ASSERT_TRUE(Eventually([&] { return tmux.HasFile("stopped"); })) << "did not stop";
      tmux.GoOn();
      ExpectPaneShows(tmux, shown, "after resume");
    }
    Kill(c.signal, tmux.File("pid"));
  }
  Pane end = AtExit(shown);
  if (c.after != nullptr) end = AtExit(WithLineAtCursor(end, c.after));
  ExpectRestored(tmux, c.status, end);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ExitPath,
    ::testing::Values(
        ExitCase{"NormalEndAfterTheSummary", kStepProblem + "N\rY\rN\r", false, nullptr, false, "0",
                 nullptr},
        ExitCase{"NormalEndAfterTheTable", kStepProblem + "N\r\r\r\r\r\r\r\rN\r", false, nullptr,
                 false, "0", nullptr},
        ExitCase{"NormalEndAfterThePlot", kStepProblem + "Y\rN\r", false, nullptr, false, "0",
                 nullptr},
        // A note on the picture's terminal waits until the terminal is restored.
        ExitCase{
            "NoteHeldUntilTheEnd", kStepProblem + "yes\rY\rN\r", false, nullptr, false, "0",
            "zorvant: note: 'yes' at GRAPHIC PLOT was taken as no: only Y or y draws the plot"},
        // B(0) = 0: the cause, held until the end, comes on the row after "Error 11  at
        // pgm-ctr: 213", and the prompt after it.
        ExitCase{"ErrorStop", "2\r1\r0\r1\r0\r1\r100\rF\r", false, nullptr, false, "1",
                 "zorvant: note: error 11: the leading denominator coefficient B( 1 ) is 0"},
        // Standard error on the same terminal by another name: held all the same, and the error
        // row, in sight, not written again.
        ExitCase{"NoteHeldWithStandardErrorOnDevTty", kStepProblem + "yes\rY\rN\r", false, nullptr,
                 false, "0",
                 "zorvant: note: 'yes' at GRAPHIC PLOT was taken as no: only Y or y draws the plot",
                 " 2>/dev/tty"},
        ExitCase{"ErrorStopWithStandardErrorOnDevTty", "2\r1\r0\r1\r0\r1\r100\rF\r", false, nullptr,
                 false, "1",
                 "zorvant: note: error 11: the leading denominator coefficient B( 1 ) is 0",
                 " 2>/dev/tty"},
        ExitCase{"InputEndedWithKeysFromAPipe", "2\r1\r", true, nullptr, false, "2",
                 "zorvant: input ended"},
        // At "? 7": the prompt comes on the next row, not after the 7. The shell names the
        // signal that killed the program (it says nothing for SIGINT).
        ExitCase{"Int", "7", false, "INT", false, "130", nullptr},
        ExitCase{"Quit", "7", false, "QUIT", false, "131", "Quit"},
        ExitCase{"Term", "7", false, "TERM", false, "143", "Terminated"},
        ExitCase{"Hup", "7", false, "HUP", false, "129", "Hangup"},
        ExitCase{"IntAfterSuspendAndResume", "7", false, "INT", true, "130", nullptr}),
    testing::CaseName());

// Keys from a pipe, the picture on the terminal: Ctrl-Z still restores the terminal first, the
// resume redraws, and what is typed on that terminal is not echoed into the picture.
TEST(ExitPathWithKeysFromAPipe, SuspendRestoresTheTerminalAndResumeRedraws) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  const std::string program = "sh -c 'echo $$ > sleeper; exec sleep 600' | " + ProgramCommand();
  TmuxSession tmux(kColumns, kRows, ExitScript(program, true), "bash");
  const Pane waiting = ModelPicture("");
  ExpectPaneShows(tmux, waiting, "at the first prompt");

  tmux.SendKeys("C-z");
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("stopped"); })) << "did not stop";
  EXPECT_EQ(tmux.Tmux("display-message -p -t zorvant '#{wrap_flag} #{cursor_flag}'"), "1 1\n")
      << "autowrap and the cursor are not back while stopped";
  std::system(("printf '\\033[3;3HSCRIBBLED' > " + Quoted(tmux.PaneTty())).c_str());
  tmux.GoOn();
  ExpectPaneShows(tmux, waiting, "after resume");

  tmux.Type("typed here");
  ExpectPaneShows(tmux, waiting, "after typing on the picture's terminal");
  Kill("TERM", tmux.File("pid") + " " + tmux.File("sleeper"));
  ExpectRestored(tmux, "143", AtExit(WithLineAtCursor(AtExit(waiting), "Terminated")));
}

// A solve of a second: FCN takes 10 ms a step in this build, and its first call creates the
// file `started`.
const std::string kSlowSolve = "4\r1\r0\r1\r1\r1\r10\rF\r";

struct StopCase {
  const char* name;
  bool killed;  // the shell kills the stopped job as `kill %1` does: SIGTERM, then SIGCONT
};

class CtrlZInASlowSolve : public ::testing::TestWithParam<StopCase> {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

// Ctrl-Z during a solve stops the program at the next step, with the terminal restored, and the
// solve goes on once it is continued. A stopped program that the shell kills dies by the signal
// without taking the terminal back from the shell.
TEST_P(CtrlZInASlowSolve, StopsAtTheNextStep) {
  const StopCase& c = GetParam();
  PaneScript script{
      .program = "ZORVANT_SOLVE_STARTED=started " + ProgramCommand("", kSlowFcnProgram),
      .job_control = true,
      .stops = true,
      .shell_lines = true};
  if (c.killed) {
    // The program's own status kept by a shell in the same job, which outlives the SIGTERM:
    // bash's wait may still see the job as stopped. -f: wait for its end all the same.
    script.program = "ZORVANT_SOLVE_STARTED=started sh -c 'trap : TERM; \"$0\"; echo $? > " +
                     std::string("program_status' ") + Quoted(kSlowFcnProgram);
    script.after_stop = "kill %1; wait -f %1";
  }
  TmuxSession tmux(kColumns, kRows, ScriptFor(script), "bash");
  TypeScript(tmux, kSlowSolve);
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("started"); })) << "the solve did not start";
  tmux.SendKeys("C-z");
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("stopped"); })) << "did not stop";
  const Pane stopped = tmux.Capture();
  for (const std::string& row : stopped.rows) {
    EXPECT_EQ(row.find("GRAPHIC PLOT"), std::string::npos) << "stopped only after the solve:\n"
                                                           << Describe(stopped);
  }
  EXPECT_EQ(tmux.Tmux("display-message -p -t zorvant '#{wrap_flag} #{cursor_flag}'"), "1 1\n")
      << "autowrap and the cursor are not back while stopped";
  tmux.GoOn();

  if (c.killed) {
    ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
    EXPECT_EQ(tmux.File("program_status"), "143\n");
    EXPECT_EQ(tmux.File("after"), tmux.File("before")) << "terminal modes differ";
    EXPECT_EQ(tmux.Tmux("display-message -p -t zorvant '#{wrap_flag} #{cursor_flag}'"), "1 1\n")
        << "the terminal was taken back";
    return;
  }
  ExpectPaneShows(tmux, ModelPicture(kSlowSolve), "once the solve went on to its end");
  const std::string rest = "N\rY\rN\r";
  TypeKeys(tmux, rest);
  ExpectRestored(tmux, "0", AtExit(ModelPicture(kSlowSolve + rest)));
}

INSTANTIATE_TEST_SUITE_P(Shell, CtrlZInASlowSolve,
                         ::testing::Values(StopCase{"ContinuedByFg", false},
                                           StopCase{"KilledWhileStopped", true}),
                         testing::CaseName());

// Whether process `pid` sits in a write(2) (its reader does not read).
bool BlockedInWrite(const std::string& pid) {
  std::ifstream call("/proc/" + pid + "/syscall");
  long number = -1;
  call >> number;
  return number == SYS_write;
}

// Whether process `pid` has ended (a zombie, or gone).
bool Ended(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string number;
  std::string name;
  char state = 'Z';
  stat >> number >> name >> state;
  return state == 'Z' || state == 'X';
}

// Continues a stopped tmux server however the test ends: a stopped one cannot be killed.
struct StoppedServer {
  explicit StoppedServer(std::string server) : pid(std::move(server)) { Kill("STOP", pid); }
  ~StoppedServer() { Kill("CONT", pid); }
  StoppedServer(const StoppedServer&) = delete;
  StoppedServer& operator=(const StoppedServer&) = delete;
  std::string pid;
};

// The terminal stops reading (its tmux server stopped) while the program pours table after
// table, its keys never ending: SIGTERM can then only end it at the deadline, and what is queued
// for the terminal is discarded so that the restore reaches it. Once the terminal reads again
// the cursor is shown and autowrap is on.
TEST(ExitPathWithTheTerminalStopped, RestoreReachesTheTerminal) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  // The step problem, then a table and a new run, for ever.
  const std::string keys = "{ printf '" + PrintfLines(kStepProblem) + "'; while :; do printf '" +
                           PrintfLines("N\r\r\r\r\r\r\r\r\r100\rF\r") + "'; done; } 2> /dev/null";
  TmuxSession tmux(kColumns, kRows, ExitScript(keys + " | " + ProgramCommand()), "bash");
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("pid"); })) << "the program did not start";
  std::string server = tmux.Tmux("display-message -p '#{pid}'");
  server.erase(server.find_last_not_of('\n') + 1);
  const std::string pid = tmux.File("pid").substr(0, tmux.File("pid").find('\n'));
  {
    const StoppedServer stopped(server);
    ASSERT_TRUE(Eventually([&] { return BlockedInWrite(pid); })) << "the terminal never filled";
    Kill("TERM", pid);
    ASSERT_TRUE(Eventually([&] { return Ended(pid); })) << "the program did not end";
  }
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the shell did not go on";
  EXPECT_EQ(tmux.File("status"), "143\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before")) << "terminal modes differ";
  std::string flags;
  EXPECT_TRUE(Eventually([&] {
    flags = tmux.Tmux("display-message -p -t zorvant '#{wrap_flag} #{cursor_flag}'");
    return flags == "1 1\n";
  })) << "autowrap and cursor: "
      << flags;
}

}  // namespace
}  // namespace zorvant
