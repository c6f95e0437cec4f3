// The built program on a real terminal: tmux, on a private socket, in a window of its own size.
// The picture the pane shows is compared with the screen model of the same keys run in-process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "built_program.h"
#include "case_name.h"
#include "tmux_session.h"

namespace zorvant {
namespace {

using namespace std::string_literals;
using namespace testing;

// Drives the built program in a tmux pane and holds the pane against ModelPicture for the same
// keys. A test starts its own TmuxSession on a ScriptFor script and, unless the terminal is too
// small, waits for the first prompt before it types or sends a signal. Where the program is to
// end, the test waits for the script's status file and only then compares the modes saved in
// before and after. Without tmux the fixture skips the test before its body runs, in the derived
// fixture too.
class RealTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(RealTerminal, FirstPromptShowsTheModelPicture) {
  TmuxSession tmux(kColumns, kRows, ScriptFor({}));
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
}

TEST_F(RealTerminal, TypingWithBackspaceLeftAndEscShowsTheModelPicture) {
  TmuxSession tmux(kColumns, kRows, ScriptFor({}));
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");

  tmux.Type("12");
  tmux.SendKeys("BSpace");
  tmux.Type("34");
  tmux.SendKeys("Left");
  // The model gets the same byte for Left as for Backspace, so both keys must edit the answer
  // alike: 12, 1, 134, 13.
  ExpectPaneShows(tmux, ModelPicture("12\b34\b"), "after Backspace and Left");

  // The Esc counts once 100 ms have passed with nothing after it; the picture shows when.
  tmux.SendKeys("Escape");
  ExpectPaneShows(tmux, ModelPicture("12\b34\b\x1b"), "after Esc");

  tmux.Type("45");
  tmux.SendKeys("Up");
  tmux.Type("6");
  // The s suffix keeps the whole length; a plain literal would end at the NUL and lose the 6. The
  // literal is split because "\06" would read as one octal escape and "\x1b45" as one hex escape.
  ExpectPaneShows(tmux,
                  ModelPicture("12\b34\b\x1b"
                               "45\0"
                               "6"s),
                  "after an arrow adds a NUL");

  tmux.SendKeys("Escape");
  ExpectPaneShows(tmux,
                  ModelPicture("12\b34\b\x1b"
                               "45\0"
                               "6\x1b"s),
                  "after a second Esc");
  tmux.Type("2");
  tmux.SendKeys("Enter");
  // With ? in the NUL's place the literal needs no s suffix. The pictures agree only if the Esc
  // after it leaves no difference between the two characters.
  ExpectPaneShows(tmux,
                  ModelPicture("12\b34\b\x1b"
                               "45?6\x1b"
                               "2\r"),
                  "at the next question");
}

struct EndingCase {
  const char* name;
  const char* keys;  // tmux key names
  // Compared as text with the status file, whose newline the test adds.
  const char* status;
  const char* shell_says;  // the shell's line for the signal that killed the program
};

using testing::PrintTo;

class RealTerminalEnding : public RealTerminal, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RealTerminalEnding, EndsWithItsStatusTheScreenKeptAndTheTerminalRestored) {
  TmuxSession tmux(kColumns, kRows, ScriptFor({}));
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  tmux.Type("7");
  const Pane typed = ModelPicture("7");
  ExpectPaneShows(tmux, typed, "after typing");
  // Autowrap has to be off here, or finding it on after the end would prove nothing.
  EXPECT_FALSE(tmux.Autowrap()) << "autowrap left on while running";

  tmux.SendKeys(GetParam().keys);
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), std::string(GetParam().status) + "\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before"));
  EXPECT_TRUE(tmux.Autowrap()) << "autowrap not put back";
  // The expected picture grows in the order things reach the pane: the program's exit, then, if
  // the shell reports the signal, its line at the cursor and the same exit step applied once more.
  Pane end = AtExit(typed);
  if (GetParam().shell_says != nullptr) end = AtExit(WithLineAtCursor(end, GetParam().shell_says));
  ExpectPaneShows(tmux, end, "after the end");
}

// A shell reports death by a signal as 128 plus its number: SIGINT is 2, giving 130, and SIGQUIT
// is 3, giving 131. The single quotes belong to the key string and keep its backslash literal.
INSTANTIATE_TEST_SUITE_P(Signals, RealTerminalEnding,
                         ::testing::Values(EndingCase{"CtrlC", "C-c", "130", nullptr},
                                           EndingCase{"CtrlBackslash", "'C-\\'", "131", "Quit"}),
                         testing::CaseName());

// `zorvant > file`: the transcript goes to the file, the picture to the keys' terminal.
TEST_F(RealTerminal, ShowsThePictureOnTheKeysTerminalWhenOutputIsRedirected) {
  TmuxSession tmux(kColumns, kRows, ScriptFor({.program = ProgramCommand(" > transcript")}));
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  tmux.Type("3");
  tmux.SendKeys("BSpace");
  tmux.Type("2");
  ExpectPaneShows(tmux, ModelPicture("3\b2"), "after typing");
  tmux.SendKeys("C-c");
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), "130\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before"));
  EXPECT_NE(tmux.File("transcript").find("VERSION 1.0"), std::string::npos);
  ExpectPaneShows(tmux, AtExit(ModelPicture("3\b2")), "after the end");
}

TEST_F(RealTerminal, TerminateSignalEndsWith143) {
  TmuxSession tmux(kColumns, kRows, ScriptFor({}));
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  const std::string pid = tmux.File("pid");
  // With an empty pid, kill would have no target and the test would fail later, at the wait for
  // the status.
  ASSERT_FALSE(pid.empty());
  std::system(("kill -TERM " + pid).c_str());
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  // SIGTERM is 15, and 128 + 15 = 143.
  EXPECT_EQ(tmux.File("status"), "143\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before"));
}

TEST_F(RealTerminal, SuspendRestoresTheTerminalAndResumeRedraws) {
  // Ctrl-Z stops the program, and the shell continues it in the foreground when told to go on.
  TmuxSession tmux(kColumns, kRows, ScriptFor({.job_control = true, .stops = true}), "bash");
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  tmux.Type("5");
  ExpectPaneShows(tmux, ModelPicture("5"), "after typing");
  const std::string tty = tmux.PaneTty();
  ASSERT_FALSE(tty.empty());
  // stty reports on the terminal that is its standard input, so the redirection reads the pane's
  // modes from outside the pane.
  const std::string modes = "stty -g < " + Quoted(tty);
  const std::string before = tmux.File("before");
  // If the modes did not differ now, finding them equal to before while stopped would show
  // nothing.
  ASSERT_NE(Output(modes), before) << "raw mode was not on";

  tmux.SendKeys("C-z");
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("stopped"); })) << "the program did not stop";
  EXPECT_EQ(Output(modes), before) << "the terminal modes were not restored while stopped";
  // Something else writes on the terminal while the program is stopped.
  std::system(("printf 'SCRIBBLED WHILE STOPPED\\n' > " + Quoted(tty)).c_str());

  tmux.GoOn();
  // The modes are polled because the program takes the terminal back some time after GoOn, not at
  // once.
  EXPECT_TRUE(Eventually([&] { return Output(modes) != before; })) << "raw mode not taken back";
  // The model's picture has no scribbled line, so it matches only once the program has redrawn
  // over it.
  ExpectPaneShows(tmux, ModelPicture("5"), "after resume");
  tmux.Type("6");
  ExpectPaneShows(tmux, ModelPicture("56"), "typing after resume");
  tmux.SendKeys("C-c");
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), "130\n");
  EXPECT_EQ(tmux.File("after"), before);
}

TEST_F(RealTerminal, WindowSizeChangeRedraws) {
  TmuxSession tmux(kColumns, kRows, ScriptFor({}));
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  const std::string tty = tmux.PaneTty();
  // This writes at row 5, column 5 behind the program's back. The doubled backslash leaves the
  // escape for the shell's printf to turn into a byte.
  std::system(("printf '\\033[5;5HSCRIBBLED' > " + Quoted(tty)).c_str());
  // The pane keeps its size; the signal alone has to bring the redraw that removes the scribble.
  std::system(("kill -WINCH " + tmux.File("pid")).c_str());
  ExpectPaneShows(tmux, ModelPicture(""), "after a size change");
}

TEST_F(RealTerminal, TooSmallTerminalIsRefusedAndLeftUntouched) {
  // Both sides are under the 80 by 25 minimum, and the program ends by itself, so no prompt is
  // awaited.
  TmuxSession tmux(70, 20, ScriptFor({}));
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), "1\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before"));
  Pane expected;
  expected.rows.assign(20, "");
  expected.rows[0] = "zorvant: the terminal must be at least 80 columns by 25 rows";
  // The message is 60 characters and fits in one row of 70, so the cursor ends at the start of the
  // second row, counted from 1.
  expected.cursor = {2, 1};
  expected.cursor_visible = true;
  ExpectPaneShows(tmux, expected, "after the refusal");
}

// The refusal comes before the samples file is emptied: an earlier run's samples survive it.
TEST_F(RealTerminal, TooSmallTerminalLeavesTheSamplesFileAlone) {
  TmuxSession tmux(70, 20,
                   "printf 'earlier run\\n' > kept.tsv\n" +
                       ScriptFor({.program = ProgramCommand(" --samples kept.tsv")}));
  // The file is read only after the program has ended; read sooner, it could still be whole merely
  // because the program had not reached it.
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), "1\n");
  EXPECT_EQ(tmux.File("kept.tsv"), "earlier run\n");
}

}  // namespace
}  // namespace zorvant
