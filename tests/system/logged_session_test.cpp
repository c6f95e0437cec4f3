// `zorvant > run.txt` at a real terminal (tmux): the picture on the terminal, the transcript in
// the file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "built_program.h"
#include "tmux_session.h"

namespace zorvant::testing {
namespace {

TEST(LoggedSession, DrawsOnTheTerminalAndWritesTheTranscriptToTheFile) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(kColumns, kRows, ScriptFor({.program = ProgramCommand(" > run.txt")}));
  // Keys typed before the program takes the terminal might be lost: wait for the first prompt.
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  for (const char* answer : {"2", "1", "0", "1", "1", "1", "100", "F", "Y", "N"}) {
    tmux.Type(answer);
    tmux.SendKeys("Enter");
  }
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";

  EXPECT_EQ(tmux.File("status"), "0\n");
  const std::string golden = Golden("step_plot.txt");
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
