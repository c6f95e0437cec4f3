// Every way out of the program leaves a real terminal as it found it: the same modes, the
// cursor shown, no scrolling region left behind, and the program's last picture kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tmux_session.h"

namespace zorvant {
namespace {

using namespace testing;

const std::string kStepProblem = "2\r1\r0\r1\r1\r1\r100\rF\r";

// The program between two `stty -g`; once told to go, the shell prints 30 numbered lines, which
// scroll the whole 25-row terminal only if no scrolling region is left set.
std::string ExitScript(const std::string& program) {
  return "trap : INT QUIT HUP\n"
         "stty -g > before\n" +
         program +
         "\n"
         "echo $? > status.new\n"
         "stty -g > after\n"
         "mv status.new status\n"
         "while [ ! -e go ]; do sleep 0.01; done\n"
         "i=1; while [ $i -le 30 ]; do echo line$i; i=$((i+1)); done\n"
         "exec sleep 600\n";
}

std::string Program() {
  return "sh -c 'echo $$ > pid; exec \"$0\"' " + Quoted(ZORVANT_EXE);
}

// Types a key script: '\r' is Enter, every other byte is typed as it is. Keys typed before the
// program has taken the terminal would meet its cooked modes, so the first prompt comes first.
void TypeScript(const TmuxSession& tmux, const std::string& keys) {
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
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

// The program has ended with `status`; the terminal is restored and keeps `picture`.
void ExpectRestored(const TmuxSession& tmux, const std::string& status, const Pane& picture) {
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), status + "\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before")) << "terminal modes differ";
  ExpectPaneShows(tmux, picture, "after the end");

  std::ofstream(tmux.Path("go")).put('\n');
  Pane last;
  const bool scrolled = Eventually([&] {
    last = tmux.Capture();
    // The last line feed leaves the shell's cursor on an empty row 25.
    return last.rows.size() == static_cast<std::size_t>(kRows) && last.rows[0] == "line7" &&
           last.rows[23] == "line30" && last.rows[24].empty();
  });
  EXPECT_TRUE(scrolled) << "the shell's lines did not scroll the whole terminal:\n"
                        << Describe(last);
}

class ExitPath : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(ExitPath, NormalEnd) {
  const std::string keys = kStepProblem + "N\rY\rN\r";
  TmuxSession tmux(kColumns, kRows, ExitScript(Program()));
  TypeScript(tmux, keys);
  ExpectRestored(tmux, "0", ModelPicture(keys));
}

TEST_F(ExitPath, NormalEndAfterTheTable) {
  const std::string keys = kStepProblem + "N\r\r\r\r\r\r\r\rN\r";  // six pauses
  TmuxSession tmux(kColumns, kRows, ExitScript(Program()));
  TypeScript(tmux, keys);
  ExpectRestored(tmux, "0", ModelPicture(keys));
}

TEST_F(ExitPath, NormalEndAfterThePlot) {
  const std::string keys = kStepProblem + "Y\rN\r";
  TmuxSession tmux(kColumns, kRows, ExitScript(Program()));
  TypeScript(tmux, keys);
  ExpectRestored(tmux, "0", ModelPicture(keys));
}

TEST_F(ExitPath, ErrorStop) {
  const std::string keys = "2\r1\r0\r1\r0\r1\r100\rF\r";  // B(0) = 0
  TmuxSession tmux(kColumns, kRows, ExitScript(Program()));
  TypeScript(tmux, keys);
  const Pane picture = ModelPicture(keys);
  EXPECT_EQ(picture.rows[11].rfind("Error 11  at pgm-ctr:", 0), 0U) << Describe(picture);
  ExpectRestored(tmux, "1", picture);
}

TEST_F(ExitPath, InputEndedWithKeysFromAPipe) {
  TmuxSession tmux(kColumns, kRows, ExitScript("printf '2\\n1\\n' | " + Program()));
  // The message on standard error, the same terminal, starts a line of its own.
  Pane picture = ModelPicture("2\r1\r");
  picture.rows[4] = "zorvant: input ended";
  picture.cursor = {6, 1};
  ExpectRestored(tmux, "2", picture);
}

// Keys from a pipe, the picture on the terminal: Ctrl-Z still restores the terminal first, the
// resume redraws, and what is typed on that terminal is not echoed into the picture.
TEST_F(ExitPath, SuspendAndResumeWithKeysFromAPipe) {
  const std::string program =
      "set -m\n"
      "sh -c 'echo $$ > sleeper; exec sleep 600' | " +
      Program() +
      "\n"
      "s=$?; if [ $s -eq 148 ]; then echo > stopped; while [ ! -e resume ]; do sleep 0.01; done; "
      "fg > /dev/null; s=$?; fi; (exit $s)";
  TmuxSession tmux(kColumns, kRows, ExitScript(program), "bash");
  const Pane waiting = ModelPicture("");
  ExpectPaneShows(tmux, waiting, "at the first prompt");

  tmux.SendKeys("C-z");
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("stopped"); })) << "did not stop";
  EXPECT_EQ(tmux.Tmux("display-message -p -t zorvant '#{wrap_flag} #{cursor_flag}'"), "1 1\n")
      << "autowrap and the cursor are not back while stopped";
  std::system(("printf '\\033[3;3HSCRIBBLED' > " + Quoted(tmux.PaneTty())).c_str());
  std::ofstream(tmux.Path("resume")).put('\n');
  ExpectPaneShows(tmux, waiting, "after resume");

  tmux.Type("typed here");
  ExpectPaneShows(tmux, waiting, "after typing on the picture's terminal");
  std::string pids = tmux.File("pid") + " " + tmux.File("sleeper");
  std::replace(pids.begin(), pids.end(), '\n', ' ');
  std::system(("kill -TERM " + pids).c_str());
  ExpectRestored(tmux, "143", waiting);
}

struct SignalCase {
  const char* name;
  const char* signal;
  const char* status;
  bool suspend_first;
};

class ExitBySignal : public ExitPath, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ExitBySignal, RestoresTheTerminal) {
  const SignalCase& c = GetParam();
  // A shell with job control, so that a suspended program can be continued in the foreground.
  const std::string program = "set -m\n" + Program() +
                              "\n"
                              "s=$?; if [ $s -eq 148 ]; then echo > stopped; fg > /dev/null; "
                              "s=$?; fi; (exit $s)";
  TmuxSession tmux(kColumns, kRows, ExitScript(program), "bash");
  TypeScript(tmux, "7");
  const Pane typed = ModelPicture("7");
  ExpectPaneShows(tmux, typed, "after typing");
  if (c.suspend_first) {
    tmux.SendKeys("C-z");
    ASSERT_TRUE(Eventually([&] { return tmux.HasFile("stopped"); })) << "did not stop";
    ExpectPaneShows(tmux, typed, "after resume");
  }
  std::system(("kill -" + std::string(c.signal) + " " + tmux.File("pid")).c_str());
  ExpectRestored(tmux, c.status, typed);
}

INSTANTIATE_TEST_SUITE_P(Signals, ExitBySignal,
                         ::testing::Values(SignalCase{"Int", "INT", "130", false},
                                           SignalCase{"Quit", "QUIT", "131", false},
                                           SignalCase{"Term", "TERM", "143", false},
                                           SignalCase{"Hup", "HUP", "129", false},
                                           SignalCase{"IntAfterSuspendAndResume", "INT", "130",
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvant
