// Ctrl-Z on a pseudo-terminal of the program's own session. Nobody there can continue a
// stopped process, so the stop the program asks for does not happen (its process group has no
// job control): every Ctrl-Z hands the terminal back and takes it again at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

#include "pty_program.h"

namespace zorvant {
namespace {

using namespace testing;

constexpr const char* kFirstPrompt = "4 FOR OTHER?";
constexpr const char* kAutowrapOn = "\x1b[?7h";
constexpr const char* kAutowrapOff = "\x1b[?7l";
constexpr const char* kCursorShown = "\x1b[?25h";

// Types a key and sees it drawn: the program is alive and answering.
bool TypedKeyIsDrawn(PtyProgram& program, const std::string& key) {
  const std::size_t from = program.output().size();
  program.Type(key);
  return program.ReadUntil(key, from);
}

TEST(SuspendOnAPty, EveryCtrlZHandsTheTerminalBackAndTakesItAgain) {
  PtyProgram program;
  ASSERT_TRUE(program.ReadUntil(kFirstPrompt));
  for (const char* key : {"7", "8"}) {
    SCOPED_TRACE(key);
    const std::size_t from = program.output().size();
    program.Type("\x1a");
    ASSERT_TRUE(program.ReadUntil(kFirstPrompt, from)) << "the picture was not drawn again";
    const std::string after = program.output().substr(from);
    const std::size_t left = after.find(kAutowrapOn);
    ASSERT_NE(left, std::string::npos) << "the terminal was not handed back";
    const std::size_t taken = after.find(kAutowrapOff, left);
    ASSERT_NE(taken, std::string::npos) << "the terminal was not taken back";
    EXPECT_NE(after.find(kFirstPrompt, taken), std::string::npos) << "no redraw after taking it";
    EXPECT_TRUE(TypedKeyIsDrawn(program, key)) << "the program stopped answering";
    EXPECT_FALSE(SameModes(program.Modes(), program.modes_before())) << "raw mode not taken back";
  }
  program.Signal(SIGTERM);
  const int status = program.Wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << DescribeWaitStatus(status);
}

// Under job control Ctrl-Z really stops the program, the terminal handed back first. A fatal
// signal that finds it stopped ends it there, and the terminal, handed back already, is left
// alone.
TEST(SuspendUnderJobControl, FatalSignalWhileStoppedLeavesTheTerminalAlone) {
  PtyOptions options;
  options.job_control = true;
  PtyProgram program(options);
  ASSERT_TRUE(program.ReadUntil(kFirstPrompt));
  const std::size_t from = program.output().size();
  program.Type("\x1a");
  ASSERT_TRUE(program.ReadUntil(kAutowrapOn, from)) << "the terminal was not handed back";
  ASSERT_TRUE(program.ReadUntil(kCursorShown, program.output().find(kAutowrapOn, from)));
  bool stopped = false;
  for (int i = 0; i < 2000 && !(stopped = program.Stopped()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(stopped) << "Ctrl-Z did not stop the program";
  EXPECT_TRUE(SameModes(program.Modes(), program.modes_before())) << "termios differ";
  const std::size_t handed_back = program.output().size();
  program.Signal(SIGSEGV);
  program.Signal(SIGCONT);
  const int status = program.Wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << DescribeWaitStatus(status);
  EXPECT_EQ(program.output().substr(handed_back), "") << "the terminal was restored again";
}

}  // namespace
}  // namespace zorvant
