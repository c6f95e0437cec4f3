// `zorvant > run.txt` at a real terminal (tmux): the picture on the terminal, the transcript in
// the file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "built_program.h"
#include "golden_sessions.h"
#include "tmux_session.h"

namespace zorvant::testing {
namespace {

TEST(LoggedSession, DrawsOnTheTerminalAndWritesTheTranscriptToTheFile) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(kColumns, kRows, ScriptFor({.program = ProgramCommand(" > run.txt")}));
  // Keys typed before the program takes the terminal might be lost: wait for the first prompt.
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  // The golden session's answers, typed.
  const GoldenSession& session = GoldenSessionNamed("step_plot");
  std::istringstream answers(session.keys);
  for (std::string answer; std::getline(answers, answer);) {
    tmux.Type(answer);
    tmux.SendKeys("Enter");
  }
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";

  EXPECT_EQ(tmux.File("status"), std::to_string(session.status) + "\n");
  const std::string& golden = session.transcript;
  EXPECT_EQ(tmux.File("run.txt"), golden);

  // The terminal keeps the last picture, which is the transcript's final block of 25 rows.
  std::vector<std::string> last;
  std::istringstream lines(golden);
  for (std::string line; std::getline(lines, line);) last.push_back(line);
  last.erase(last.begin(), last.end() - kRows);
  std::vector<std::string> shown = tmux.Capture().rows;
  shown.resize(kRows);
  EXPECT_EQ(shown, last);
}

}  // namespace
}  // namespace zorvant::testing
