// The command line on a real terminal (tmux): the usage, the version and the refusals are plain
// lines after what the shell had shown, the terminal's modes as they were; with --samples the
// picture is the same as without.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "built_program.h"
#include "case_name.h"
#include "dialogue/command_line.h"
#include "tmux_session.h"

namespace zorvant {
namespace {

using namespace testing;
using testing::PrintTo;

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct OptionCase {
  const char* name;
  const char* command;  // run by the shell, ZORVANT standing for the program
  std::vector<std::string> shown;
  int status;
};

class OptionsOnATerminal : public ::testing::TestWithParam<OptionCase> {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_P(OptionsOnATerminal, ShowTheirTextAndTouchNothingElse) {
  const OptionCase& c = GetParam();
  std::string command = c.command;
  command.replace(command.find("ZORVANT"), 7, Quoted(kProgram));
  // A pane tall enough for the whole text (the usage is longer than a screen), so that nothing
  // scrolls off.
  const int rows = std::max(int{kRows}, static_cast<int>(c.shown.size()) + 2);
  TmuxSession tmux(kColumns, rows, ScriptFor({.program = "echo before the program\n" + command}));
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), std::to_string(c.status) + "\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before")) << "terminal modes differ";

  Pane expected;
  expected.rows.emplace_back("before the program");
  expected.rows.insert(expected.rows.end(), c.shown.begin(), c.shown.end());
  expected.cursor = {static_cast<int>(expected.rows.size()) + 1, 1};
  expected.cursor_visible = true;
  expected.rows.resize(static_cast<std::size_t>(rows));
  ExpectPaneShows(tmux, expected, c.name);
  if (tmux.HasFile("picture")) {
    EXPECT_EQ(tmux.File("picture"), "") << "transcript written";
  }
}

std::vector<std::string> Usage() {
  const char* help[] = {"--help"};
  return TextLines(ReadCommandLine(help).out);
}

const std::vector<std::string> kUnknown = {"zorvant: unknown option '--colour'",
                                           "Try 'zorvant --help'."};
const std::vector<std::string> kDumb = {
    "zorvant: the terminal (TERM=dumb) cannot show the picture"};

INSTANTIATE_TEST_SUITE_P(
    CommandLine, OptionsOnATerminal,
    ::testing::Values(
        OptionCase{"Help", "ZORVANT --help", Usage(), 0},
        OptionCase{"ShortHelp", "ZORVANT -h", Usage(), 0},
        OptionCase{"Version", "ZORVANT --version", {"zorvant 1.0"}, 0},
        OptionCase{"VersionOnADumbTerminal", "TERM=dumb ZORVANT --version", {"zorvant 1.0"}, 0},
        OptionCase{"Unknown", "ZORVANT --colour", kUnknown, 2},
        OptionCase{"UnknownWithSamples", "ZORVANT --samples x.tsv --colour", kUnknown, 2},
        OptionCase{
            "FormulaRefused",
            "ZORVANT --input 'sin(T'",
            {"zorvant: input function 'sin(T': ')' expected at column 6", "Try 'zorvant --help'."},
            2},
        OptionCase{
            "FormulaTooLong",
            "ZORVANT --input \"$(printf '%04097d' 1)\"",
            {"zorvant: input function of 4097 characters: at most 4096", "Try 'zorvant --help'."},
            2},
        OptionCase{"DumbTerminal", "TERM=dumb ZORVANT", kDumb, 1},
        // The keys from this terminal: the picture would be drawn on it.
        OptionCase{"DumbTerminalTranscriptElsewhere", "TERM=dumb ZORVANT > picture", kDumb, 1}),
    testing::CaseName());

// The picture with --samples is the picture without it; the file holds the solve.
TEST(SamplesOnATerminal, LeaveThePictureUnchanged) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(kColumns, kRows, ScriptFor({.program = ProgramCommand(" --samples run.tsv")}));
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  const std::string keys = "2\r1\r0\r1\r1\r1\r100\rF\rY\r";
  for (const char c : keys) {
    if (c == '\r') {
      tmux.SendKeys("Enter");
    } else {
      tmux.Type(std::string(1, c));
    }
  }
  ExpectPaneShows(tmux, ModelPicture(keys), "at the plot's new-run question");
  EXPECT_EQ(tmux.File("run.tsv"), Golden("step_samples.tsv"));
  tmux.Type("N");
  tmux.SendKeys("Enter");
  EXPECT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
}

}  // namespace
}  // namespace zorvant
