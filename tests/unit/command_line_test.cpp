// The command line: what runs, what ends at once with which texts and status.
#include "dialogue/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace zorvant {
namespace {

// Formulas at the cap of 4096 characters and one over it, each taken by the grammar.
const std::string kLongest = "1" + std::string(4095, ' ');
const std::string kTooLong = kLongest + " ";
const std::string kTooLongAttached = "--input=" + kTooLong;

// The list holds the arguments alone, without the program's name: its first element is already
// read as an option.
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
      // The attached form takes everything after the first '='.
      {{"--samples=run.tsv"}, "run.tsv"},
      {{"--samples=a=b"}, "a=b"},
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

TEST(CommandLine, QuietInEitherFormAnywhereAmongTheOptions) {
  const struct {
    std::vector<const char*> args;
    bool quiet;
  } cases[] = {
      {{}, false},
      {{"-q"}, true},
      {{"--quiet"}, true},
      {{"--samples", "-q"}, false},  // a file named -q
      {{"--samples", "x", "-q", "--input", "1"}, true},
      {{"-q", "--quiet", "-q"}, true},  // as in an alias that says it too
  };
  for (const auto& c : cases) {
    const CommandLine line = Read(c.args);
    EXPECT_TRUE(line.run);
    EXPECT_EQ(line.quiet, c.quiet) << ::testing::PrintToString(c.args);
  }
  for (const char* other : {"-qq", "--q", "-Q"}) {
    EXPECT_EQ(Read({other}).refusal, "unknown option '" + std::string(other) + "'");
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  for (const char* help : {"--help", "-h"}) {
    const CommandLine line = Read({help});
    EXPECT_FALSE(line.run);
    EXPECT_EQ(ExitStatus(line.ending), 0);
    EXPECT_EQ(line.refusal, std::nullopt);
    EXPECT_EQ(line.out.rfind("Usage: zorvant [--samples FILE] [--input FORMULA] [-q]\n", 0), 0U)
        << line.out;
    for (const char* option :
         {"--samples FILE, --samples=FILE", "--input FORMULA, --input=FORMULA", "--impulse  ",
          "--step  ", "--ramp M, --ramp=M", "--function  ", "--numerator LIST, --numerator=LIST",
          "--denominator LIST, --denominator=LIST", "--time-limit T, --time-limit=T", "--fast  ",
          "--accurate  ", "--plot  ", "--table  ", "--extremes  ", "-q, --quiet", "-h, --help",
          "--version", "  --  ", "zorvant(1)"}) {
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
      {{"-v"}, "", "unknown option '-v'", 2},
      {{"--Help"}, "", "unknown option '--Help'", 2},
      {{"run.tsv"}, "", "unknown option 'run.tsv'", 2},
      {{"--samplesrun.tsv"}, "", "unknown option '--samplesrun.tsv'", 2},
      {{"--sample=run.tsv"}, "", "unknown option '--sample=run.tsv'", 2},
      // The program takes no operands: nothing may follow "--", an option's name included.
      {{"--", "run.tsv"}, "", "unknown option 'run.tsv'", 2},
      {{"--", "--help"}, "", "unknown option '--help'", 2},
      {{"--", "--"}, "", "unknown option '--'", 2},
      {{""}, "", "unknown option ''", 2},
      // Left to right: the first argument that ends the program decides.
      {{"--bogus", "--help"}, "", "unknown option '--bogus'", 2},
      {{"--samples", "x", "extra"}, "", "unknown option 'extra'", 2},
      {{"--samples"}, "", "option '--samples' needs a file name", 2},
      {{"--samples="}, "", "option '--samples' needs a file name", 2},
      {{"--samples", ""}, "", "option '--samples' needs a file name", 2},
      {{"--", "--samples"}, "", "unknown option '--samples'", 2},
      {{"--samples", "a", "--samples", "b"}, "", "option '--samples' given more than once", 2},
      {{"--samples=a", "--samples", "b"}, "", "option '--samples' given more than once", 2},
      {{"--samples", "a", "--samples=b"}, "", "option '--samples' given more than once", 2},
      {{"--samples=a", "--samples"}, "", "option '--samples' needs a file name", 2},
      {{"--input"}, "", "option '--input' needs a formula", 2},
      {{"--input=T", "--input"}, "", "option '--input' needs a formula", 2},
      {{"--input", "T", "--input=T"}, "", "option '--input' given more than once", 2},
      {{"--inputs=T"}, "", "unknown option '--inputs=T'", 2},
      // The formula is read at once, before the words after it.
      {{"--input", "sin(T", "--help"}, "", "input function 'sin(T': ')' expected at column 6", 2},
      {{"--input="}, "", "input function '': empty", 2},
      {{"--input", " \t "}, "", "input function ' \t ': empty", 2},
      {{"--input", kLongest.c_str(), "--input", "T"},
       "",
       "option '--input' given more than once",
       2},
      {{"--input", kTooLong.c_str()}, "", "input function of 4097 characters: at most 4096", 2},
      {{kTooLongAttached.c_str()}, "", "input function of 4097 characters: at most 4096", 2},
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

// Every function the formula reader knows is in the usage, and one it does not is refused by it.
TEST(CommandLine, HelpListsTheFormulaFunctions) {
  const std::string usage = Read({"--help"}).out;
  const std::string line =
      "The functions of FORMULA: sin cos tan atan exp log sqrt abs floor step min max\n";
  EXPECT_NE(usage.find(line), std::string::npos) << usage;
  // Each one named is a function of the reader, with one argument or two.
  std::istringstream names(line.substr(line.find(':') + 1));
  for (std::string name; names >> name;) {
    const std::string one = "--input=" + name + "(T)";
    const std::string two = "--input=" + name + "(T, 1)";
    EXPECT_TRUE(Read({one.c_str()}).run || Read({two.c_str()}).run) << name;
  }
}

// A run given by options becomes the keys a user would type for it, in the dialogue's order.
TEST(CommandLine, RunOptionsBecomeTheDialoguesAnswers) {
  const std::string table_end = "N\nN\n\n\n\n\n\n\nN\n";  // no plot, the table, six pauses
  const struct {
    std::vector<const char*> args;
    std::string answers;
  } cases[] = {
      // The numerator defaults to 1, padded with the highest powers' zeros; fast and the table
      // without their options.
      {{"--step", "--denominator=1 0.4 1", "--time-limit=30"},
       "2\n2\n0\n0\n1\n1\n0.4\n1\n30\nF\n" + table_end},
      {{"--impulse", "--numerator", "2,-1", "--denominator", "1 , 3,2", "--time-limit", "5",
        "--accurate", "--plot"},
       "1\n2\n0\n2\n-1\n1\n3\n2\n5\nA\nY\nN\n"},
      // The slope comes after the kind; order 0.
      {{"--ramp=-.5", "--denominator", "&H1F", "--time-limit=1E2", "--extremes", "--fast"},
       "3\n-.5\n0\n1\n&H1F\n1E2\nF\nN\nY\nN\n"},
      {{"--time-limit=1", "--function", "--table", "--denominator=\t2\t", "--numerator=7"},
       "4\n0\n7\n2\n1\nF\n" + table_end},
      // The formula and the samples file go with a run as with the dialogue.
      {{"--function", "--input=T", "--samples=-", "--denominator=1", "--time-limit=1"},
       "4\n0\n1\n1\n1\nF\n" + table_end},
  };
  for (const auto& c : cases) {
    const CommandLine line = Read(c.args);
    EXPECT_TRUE(line.run) << c.answers;
    EXPECT_EQ(line.refusal, std::nullopt);
    EXPECT_EQ(line.answers, c.answers);
  }
  EXPECT_EQ(
      Read({"--function", "--input=T", "--samples=-", "--denominator=1", "--time-limit=1"}).samples,
      "-");
  // Without a run option the keys come from standard input.
  EXPECT_EQ(Read({"--samples", "x", "--input", "T"}).answers, std::nullopt);
}

// A list of the most numbers is taken, one more is refused.
TEST(CommandLine, ListsOfAtMost8191Numbers) {
  std::string most = "1";
  for (int i = 1; i < 8191; ++i) most += " 0";
  const std::string too_many = most + " 0";
  const std::string denominator = "--denominator=" + most;
  const CommandLine line = Read({"--step", denominator.c_str(), "--time-limit=1"});
  ASSERT_TRUE(line.answers.has_value());
  EXPECT_EQ(line.answers->rfind("2\n8190\n", 0), 0U);
  const std::string longer = "--denominator=" + too_many;
  EXPECT_EQ(Read({"--step", longer.c_str(), "--time-limit=1"}).refusal,
            "option '--denominator' needs 1 to 8191 numbers");
}

}  // namespace
}  // namespace zorvant
