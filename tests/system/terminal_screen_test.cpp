// The built program on GNU screen, a terminal engine that forgives less than tmux: screen runs
// in a tmux pane of 80 x 25 with a configuration of its own, the program in screen's window.
// The pane shows screen's picture of what the program sent, compared with the screen model of
// the same keys run in-process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "built_program.h"
#include "tmux_session.h"

namespace zorvant {
namespace {

using namespace testing;

const std::string kStepProblem = "2\r1\r0\r1\r1\r1\r100\rF\r";

bool ScreenAvailable() {
  return std::system("command -v screen >/dev/null 2>&1") == 0;
}

// GNU screen reading only its own settings (no startup page, no detaching when the pane goes),
// its sockets in the test's folder, running the program in its window; once told to go on after
// the program, the window's shell prints 30 numbered lines, which scroll the whole window only if
// no scrolling region is left set.
std::string InScreen() {
  return "mkdir -m 700 sockets\n"
         "printf 'startup_message off\\nautodetach off\\ndefutf8 on\\n' > screenrc\n"
         "cat > inner.sh <<'EOF'\n" +
         ScriptFor({.shell_lines = true}) +
         "EOF\n"
         "SCREENDIR=\"$PWD/sockets\" exec screen -U -c screenrc sh inner.sh\n";
}

// Types a key script: '\r' is Enter, '\b' Backspace, '\x1b' Esc, every other byte as it is.
void Type(const TmuxSession& tmux, const std::string& keys) {
  std::string text;
  const auto flush = [&] {
    if (!text.empty()) tmux.Type(text);
    text.clear();
  };
  for (const char c : keys) {
    if (c == '\r' || c == '\b' || c == '\x1b') {
      flush();
      tmux.SendKeys(c == '\r' ? "Enter" : c == '\b' ? "BSpace" : "Escape");
    } else {
      text += c;
    }
  }
  flush();
}

class GnuScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    if (!ScreenAvailable()) GTEST_SKIP() << "GNU screen is not installed";
    tmux_.emplace(kColumns, kRows, InScreen());
    // Keys typed before the program has taken the terminal would meet its cooked modes.
    ExpectPaneShows(*tmux_, ModelPicture(""), "at the first prompt");
  }

  // Types `keys` after those typed so far and waits for the model's picture of them all.
  void TypeAndExpect(const std::string& keys, const std::string& when) {
    typed_ += keys;
    Type(*tmux_, keys);
    ExpectPaneShows(*tmux_, ModelPicture(typed_), when);
  }

  // The program has ended with status 0, the terminal's modes as before, its last picture kept
  // and no scrolling region left behind.
  void ExpectRestored() {
    const TmuxSession& tmux = *tmux_;
    ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
    EXPECT_EQ(tmux.File("status"), "0\n");
    EXPECT_EQ(tmux.File("after"), tmux.File("before")) << "terminal modes differ";
    ExpectPaneShows(tmux, ModelPicture(typed_), "after the end");

    ExpectShellLinesScrollTheWholePane(tmux);
  }

  std::optional<TmuxSession> tmux_;
  std::string typed_;
};

TEST_F(GnuScreen, ShowsATypedAnswerEditedWithBackspaceAndEsc) {
  TypeAndExpect("12\b34", "after Backspace");
  TypeAndExpect("\x1b", "after Esc");
  TypeAndExpect("2\r1", "at the next question");
}

TEST_F(GnuScreen, ShowsATableWithItsPausesThenTheEnd) {
  TypeAndExpect(kStepProblem + "N\rN\r", "at the first page");
  for (int pause = 1; pause <= 6; ++pause) {
    TypeAndExpect("\r", "after pause " + std::to_string(pause));
  }
  TypeAndExpect("N\r", "at the end");
  ExpectRestored();
}

TEST_F(GnuScreen, ShowsAPlotThenTheEnd) {
  TypeAndExpect(kStepProblem + "Y\r", "at the plot");
  TypeAndExpect("N\r", "at the end");
  ExpectRestored();
}

}  // namespace
}  // namespace zorvant
