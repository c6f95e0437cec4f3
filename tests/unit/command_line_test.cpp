// The command line: what runs, what ends at once with which texts and status.
#include "dialogue/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zorvant {
namespace {

CommandLine Read(const std::vector<const char*>& args) {
  return ReadCommandLine(args);
}

TEST(CommandLine, RunsWithNothingOrWithSamples) {
  const struct {
    std::vector<const char*> args;
    std::optional<std::string> samples;
  } cases[] = {
      {{}, std::nullopt},
      {{"--"}, std::nullopt},
      // The word after --samples is the file, whatever it looks like.
      {{"--samples", "run.tsv"}, "run.tsv"},
      {{"--samples", "--help"}, "--help"},
      {{"--samples", "--"}, "--"},
      {{"--samples", "-"}, "-"},
      {{"--samples", ""}, ""},
      // The attached form takes everything after the first '='.
      {{"--samples=run.tsv"}, "run.tsv"},
      {{"--samples=a=b"}, "a=b"},
      {{"--samples="}, ""},
      {{"--samples", "x", "--"}, "x"},
  };
  for (const auto& c : cases) {
    const CommandLine line = Read(c.args);
    EXPECT_TRUE(line.run) << c.samples.value_or("(none)");
    EXPECT_EQ(line.samples, c.samples);
  }
}

// The word after --input is the formula, whatever it looks like; the attached form takes all
// after the first '='.
TEST(CommandLine, ReadsTheInputFormula) {
  const struct {
    std::vector<const char*> args;
    const char* formula;
  } cases[] = {
      {{"--input", "sin(T)"}, "sin(T)"},
      {{"--input=sin(T)"}, "sin(T)"},
      {{"--input", "-T"}, "-T"},
      {{"--input", "--T"}, "--T"},
      {{"--samples", "x", "--input", "1"}, "1"},
      {{"--input", "1", "--samples=x"}, "1"},
  };
  for (const auto& c : cases) {
    const CommandLine line = Read(c.args);
    EXPECT_TRUE(line.run) << c.formula;
    ASSERT_TRUE(line.input.has_value()) << c.formula;
    EXPECT_EQ(line.input->Text(), c.formula);
  }
  EXPECT_FALSE(Read({"--samples", "--input"}).input.has_value());  // a file named --input
}

TEST(CommandLine, HelpNamesEveryOption) {
  for (const char* help : {"--help", "-h"}) {
    const CommandLine line = Read({help});
    EXPECT_FALSE(line.run);
    EXPECT_EQ(ExitStatus(line.ending), 0);
    EXPECT_EQ(line.refusal, std::nullopt);
    EXPECT_EQ(
        line.out.rfind(
            "Usage: zorvant [--samples FILE] [--input FORMULA]\n       zorvant -h | --help\n", 0),
        0U)
        << line.out;
    for (const char* option : {"--samples FILE, --samples=FILE", "--input FORMULA, --input=FORMULA",
                               "-h, --help", "--version", "  --  ", "zorvant(1)"}) {
      EXPECT_NE(line.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(line.out.back(), '\n');
    std::istringstream lines(line.out);
    for (std::string text; std::getline(lines, text);) EXPECT_LT(text.size(), 80U) << text;
  }
}

TEST(CommandLine, EndsAtOnce) {
  const struct {
    std::vector<const char*> args;
    const char* out;
    const char* refusal;  // none when empty
    int status;
  } cases[] = {
      {{"--version"}, "zorvant 1.0\n", "", 0},
      {{"--samples", "x", "--version"}, "zorvant 1.0\n", "", 0},
      {{"-v"}, "", "zorvant: unknown option '-v'", 2},
      {{"--Help"}, "", "zorvant: unknown option '--Help'", 2},
      {{"run.tsv"}, "", "zorvant: unknown option 'run.tsv'", 2},
      {{"--samplesrun.tsv"}, "", "zorvant: unknown option '--samplesrun.tsv'", 2},
      {{"--sample=run.tsv"}, "", "zorvant: unknown option '--sample=run.tsv'", 2},
      // The program takes no operands: nothing may follow "--", an option's name included.
      {{"--", "run.tsv"}, "", "zorvant: unknown option 'run.tsv'", 2},
      {{"--", "--help"}, "", "zorvant: unknown option '--help'", 2},
      {{"--", "--"}, "", "zorvant: unknown option '--'", 2},
      {{""}, "", "zorvant: unknown option ''", 2},
      // Left to right: the first argument that ends the program decides.
      {{"--bogus", "--help"}, "", "zorvant: unknown option '--bogus'", 2},
      {{"--samples", "x", "extra"}, "", "zorvant: unknown option 'extra'", 2},
      {{"--samples"}, "", "zorvant: option '--samples' needs a file name", 2},
      {{"--", "--samples"}, "", "zorvant: unknown option '--samples'", 2},
      {{"--samples", "a", "--samples", "b"},
       "",
       "zorvant: option '--samples' given more than once",
       2},
      {{"--samples=a", "--samples", "b"},
       "",
       "zorvant: option '--samples' given more than once",
       2},
      {{"--samples", "a", "--samples=b"},
       "",
       "zorvant: option '--samples' given more than once",
       2},
      {{"--samples=a", "--samples"}, "", "zorvant: option '--samples' needs a file name", 2},
      {{"--input"}, "", "zorvant: option '--input' needs a formula", 2},
      {{"--input=T", "--input"}, "", "zorvant: option '--input' needs a formula", 2},
      {{"--input", "T", "--input=T"}, "", "zorvant: option '--input' given more than once", 2},
      {{"--inputs=T"}, "", "zorvant: unknown option '--inputs=T'", 2},
      // The formula is read at once, before the words after it.
      {{"--input", "sin(T", "--help"},
       "",
       "zorvant: input function 'sin(T': ')' expected at column 6",
       2},
      {{"--input="}, "", "zorvant: input function '': empty", 2},
      {{"--input", " \t "}, "", "zorvant: input function ' \t ': empty", 2},
  };
  for (const auto& c : cases) {
    const CommandLine line = Read(c.args);
    const std::optional<std::string> refusal =
        *c.refusal != '\0' ? std::optional<std::string>(c.refusal) : std::nullopt;
    EXPECT_FALSE(line.run) << c.refusal;
    EXPECT_EQ(line.out, c.out);
    EXPECT_EQ(line.refusal, refusal);
    EXPECT_EQ(ExitStatus(line.ending), c.status) << c.refusal;
  }
}

}  // namespace
}  // namespace zorvant
