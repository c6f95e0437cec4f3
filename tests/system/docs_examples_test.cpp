// Every example of the README, of the user's guide and of the manual page, run as the docs write
// it: the commands of a shown block run in a shell with `zorvant` on the PATH, and the excerpt the
// docs show after it must be what they give. A change to the docs or to the program that parts the
// two fails here.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "built_program.h"
#include "solved_run.h"
#include "stability/stability.h"

namespace zorvant {
namespace {

using testing::Quoted;
using testing::ReadFile;

enum class Doc { kReadme, kGuide, kManual };

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The manual page's roff escapes as its reader sees them.
std::string Unescaped(std::string line) {
  static const std::pair<std::string_view, std::string_view> kEscapes[] = {
      {"\\-", "-"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\(ha", "^"}, {"\\e", "\\"}, {"\\&", ""}};
  for (const auto& [escape, text] : kEscapes) {
    for (std::size_t at = line.find(escape); at != std::string::npos;
         at = line.find(escape, at + text.size())) {
      line.replace(at, escape.size(), text);
    }
  }
  return line;
}

std::string PathOf(Doc doc) {
  switch (doc) {
    case Doc::kReadme:
      return std::string(testing::kSourceDir) + "/README.md";
    case Doc::kGuide:
      return std::string(testing::kSourceDir) + "/doc/README.md";
    case Doc::kManual:
      break;
  }
  return std::string(testing::kBuildDir) + "/zorvant.1";
}

// The literal blocks of a document: the fenced blocks of the README and the guide, the manual
// page's no-fill blocks (as installed, its version written in).
std::vector<std::string> Blocks(Doc doc) {
  const bool readme = doc != Doc::kManual;
  const std::string path = PathOf(doc);
  const std::vector<std::string> lines = Lines(ReadFile(path));
  EXPECT_FALSE(lines.empty()) << path;
  std::vector<std::string> blocks;
  std::string block;
  bool inside = false;
  for (const std::string& line : lines) {
    const bool opens = readme ? line.starts_with("```") : line == ".nf";
    const bool closes = readme ? line == "```" : line == ".fi";
    if (inside && closes) {
      blocks.push_back(block);
      inside = false;
    } else if (!inside && opens) {
      block.clear();
      inside = true;
    } else if (inside) {
      block += (readme ? line : Unescaped(line)) + "\n";
    }
  }
  return blocks;
}

// The one block of `doc` that holds `text`.
std::string BlockWith(Doc doc, std::string_view text) {
  std::string found;
  int count = 0;
  for (const std::string& block : Blocks(doc)) {
    if (block.find(text) != std::string::npos) {
      found = block;
      ++count;
    }
  }
  EXPECT_EQ(count, 1) << "blocks holding '" << text << "'";
  return found;
}

// Lines as a reader compares them: form feeds and trailing blanks dropped, and the empty lines
// at either end.
std::vector<std::string> Compared(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string line : Lines(text)) {
    std::erase(line, '\f');
    line.erase(line.find_last_not_of(" \t") + 1);
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  return lines;
}

// How an excerpt stands in the output: the whole of it, its start, its end, or pieces (split at
// lines "...") found in order, each as whole lines one after another; those of kOutline are the
// output's first and last lines too.
enum class Match { kWhole, kBegins, kEnds, kInOrder, kOutline };

void ExpectExcerpt(const std::string& output, const std::string& excerpt, Match match) {
  const std::vector<std::string> out = Compared(output);
  const std::vector<std::string> shown = Compared(excerpt);
  ASSERT_FALSE(shown.empty());
  const auto equal_at = [&](std::size_t at, const std::vector<std::string>& piece) {
    if (at + piece.size() > out.size()) return false;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      if (out[at + i] != piece[i]) return false;
    }
    return true;
  };
  const std::string report = "the docs show:\n" + excerpt + "\nthe example gives:\n" + output;
  switch (match) {
    case Match::kWhole:
      EXPECT_EQ(out, shown) << report;
      return;
    case Match::kBegins:
      EXPECT_TRUE(equal_at(0, shown)) << report;
      return;
    case Match::kEnds:
      EXPECT_TRUE(out.size() >= shown.size() && equal_at(out.size() - shown.size(), shown))
          << report;
      return;
    case Match::kInOrder:
    case Match::kOutline:
      std::vector<std::vector<std::string>> pieces(1);
      for (const std::string& line : shown) {
        if (line.find_first_not_of(' ') != std::string::npos &&
            line.substr(line.find_first_not_of(' ')) == "...") {
          pieces.emplace_back();
        } else {
          pieces.back().push_back(line);
        }
      }
      std::size_t at = 0;
      for (const auto& piece : pieces) {
        const std::size_t from = at;
        while (at < out.size() && !equal_at(at, piece)) ++at;
        ASSERT_LT(at, out.size()) << "a piece is missing or out of order\n" << report;
        if (match == Match::kOutline && from == 0) {
          EXPECT_EQ(at, 0U) << "not the start\n" << report;
        }
        at += piece.size();
      }
      if (match == Match::kOutline) {
        EXPECT_EQ(at, out.size()) << "not the end\n" << report;
      }
      return;
  }
}

// A folder of the test's own, with `zorvant` on the PATH as the built program.
class DocsExample : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "zorvant-docs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_EQ(std::system(("mkdir " + Quoted(dir_ + "/bin") + " && ln -s " +
                           Quoted(testing::kProgram) + " " + Quoted(dir_ + "/bin/zorvant"))
                              .c_str()),
              0);
  }
  void TearDown() override { std::system(("rm -rf " + Quoted(dir_)).c_str()); }

  // Runs `commands` with sh in `folder` (the test's own by default), which must end with
  // `status` (the last command's); returns what a terminal would show, standard output and
  // standard error together.
  std::string Run(const std::string& commands, const std::string& folder = "",
                  int status = 0) const {
    const std::string where = folder.empty() ? dir_ : folder;
    std::ofstream(dir_ + "/example.sh") << commands;
    const std::string shell = "cd " + Quoted(where) + " && PATH=" + Quoted(dir_ + "/bin") +
                              ":\"$PATH\" sh " + Quoted(dir_ + "/example.sh") + " > " +
                              Quoted(dir_ + "/shown") + " 2>&1";
    const int ended = std::system(shell.c_str());
    const std::string shown = ReadFile(dir_ + "/shown");
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == status) << commands << "\n" << shown;
    return shown;
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

std::string Named(Doc doc) {
  switch (doc) {
    case Doc::kReadme:
      return "README.md";
    case Doc::kGuide:
      return "doc/README.md";
    case Doc::kManual:
      break;
  }
  return "zorvant.1";
}

// The README's one example: the plot's screen as the transcript ends with it.
TEST_F(DocsExample, ReadmePlot) {
  const std::string shown = Run(BlockWith(Doc::kReadme, "zorvant > plot.txt"));
  ExpectExcerpt(shown, BlockWith(Doc::kReadme, "TIME BASE 30 SECONDS"), Match::kWhole);
}

// The marks beside the value axis where the guide and the manual page say they stand while the
// question after the plot waits: the 25 rows of the transcript that end one row below it.
TEST_F(DocsExample, PlotValueMarks) {
  Run(BlockWith(Doc::kReadme, "zorvant > plot.txt"));
  const std::vector<std::string> lines = Lines(ReadFile(Path("plot.txt")));
  std::size_t question = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("DO YOU WISH A NEW PLOT") != std::string::npos) question = i;
  }
  ASSERT_GE(question, 23U);
  ASSERT_LT(question + 1, lines.size());
  std::vector<int> marked;  // rows whose first three columns are dots
  for (int row = 1; row <= 25; ++row) {
    if (lines[question - 24 + static_cast<std::size_t>(row)].starts_with("...")) {
      marked.push_back(row);
    }
  }
  // Row 11, the time axis, is dotted all along; this plot's first stars stand on its columns 1
  // and 2.
  EXPECT_EQ(marked, (std::vector<int>{1, 21}));
  EXPECT_TRUE(lines[question - 13].starts_with("**....")) << lines[question - 13];
  EXPECT_NE(ReadFile(PathOf(Doc::kGuide)).find("on rows 1, 11 and 21 while the"),
            std::string::npos);
  const std::vector<std::string> manual = testing::ManualLinesAsRead();
  EXPECT_TRUE(std::ranges::any_of(manual, [](const std::string& line) {
    return line.find("(rows 1, 11 and 21 while the question after the plot waits)") !=
           std::string::npos;
  }));
}

// The numbers the guide says read 0, the one that is too large, and the radix numbers, as the
// numerator of the order-0 system: the samples file's '#' lines show them as read.
TEST_F(DocsExample, NumbersThatReadZero) {
  const std::string guide = ReadFile(PathOf(Doc::kGuide));
  const struct {
    const char* typed;
    const char* read;  // as the samples file shows it; "" for the error stop
  } cases[] = {{"0.400000000000000000", "0"},
               {"0.40000000000000000", "0.4"},
               {"5e", "0"},
               {"1e307", "0"},
               {"0.1e307", ""},
               {"&H10000", "0"},
               {"&H7FFF", "32767"},
               {"&H8000", "-32768"},
               {"&HFFFF", "-1"},
               {"&17", "15"},
               {"&B101", "5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_NE(guide.find("`" + std::string(c.typed) + "`"), std::string::npos);
    const bool stops = *c.read == '\0';
    const std::string shown = Run("printf '%s\\n' 2 0 '" + std::string(c.typed) +
                                      "' 1 1 F N Y N | zorvant --samples n.tsv > n.txt",
                                  "", stops ? 1 : 0);
    if (stops) {
      EXPECT_NE(shown.find("Error 6 "), std::string::npos) << shown;
    } else {
      EXPECT_NE(ReadFile(Path("n.tsv"))
                    .find("# numerator, highest power first: " + std::string(c.read) + "\n"),
                std::string::npos);
    }
  }
}

// The kind and the order are whole numbers of 16 bits: within them a kind other than 1 to 4 is
// the impulse and an order beyond 0 to 8190 error 7; one that rounds outside them is error 6, as
// the guide and the manual page say.
TEST_F(DocsExample, KindAndOrderBeyondSixteenBits) {
  const std::string bounds = "rounds outside -32768 to 32767";
  EXPECT_NE(ReadFile(PathOf(Doc::kGuide)).find(bounds), std::string::npos);
  const std::vector<std::string> manual = testing::ManualLinesAsRead();
  std::string manual_text;
  for (const std::string& line : manual) manual_text += line + " ";
  EXPECT_NE(manual_text.find(bounds), std::string::npos);
  const struct {
    const char* answers;
    const char* error;  // the error row, "" for a run that ends well
  } cases[] = {
      {"32767 1 0 1 1 1 1 F N Y N", ""},
      {"-32768 1 0 1 1 1 1 F N Y N", ""},
      {"32767.5 1 0 1 1 1 1 F N Y N", "Error 6  at pgm-ctr: 201"},
      {"-32768.6 1 0 1 1 1 1 F N Y N", "Error 6  at pgm-ctr: 201"},
      {"2 32767", "Error 7  at pgm-ctr: 113"},
      {"2 -32768", "Error 7  at pgm-ctr: 113"},
      {"2 32767.5", "Error 6  at pgm-ctr: 112"},
      {"2 -32769", "Error 6  at pgm-ctr: 112"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    const bool stops = *c.error != '\0';
    const std::string shown =
        Run("printf '%s\\n' " + std::string(c.answers) + " | zorvant -q", "", stops ? 1 : 0);
    if (stops) {
      EXPECT_NE(shown.find(std::string("\n") + c.error + "\n"), std::string::npos) << shown;
    } else {
      EXPECT_NE(shown.find("MINIMUM ="), std::string::npos) << shown;
    }
  }
}

// A text answer in double quotes is what they hold, as the guide says: at GRAPHIC PLOT, "Y"
// draws the plot and " Y" or "Y,N" does not.
TEST_F(DocsExample, QuotedTextAnswers) {
  EXPECT_NE(ReadFile(PathOf(Doc::kGuide)).find("(`\"Y\"` is `Y`, `\" Y\"` is not)"),
            std::string::npos);
  const struct {
    const char* answer;
    bool plot;
  } cases[] = {{"\"Y\"", true},   {"\"Y", true},      {"\"Y\" x", true},
               {"\" Y\"", false}, {"\"Y,N\"", false}, {"\"y \"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // After the plot N ends the program; without it Y shows the extremes and N ends.
    const std::string shown = Run("printf '%s\\n' 2 1 0 1 1 1 1 F '" + std::string(c.answer) +
                                  (c.plot ? "' N" : "' Y N") + " | zorvant -q");
    EXPECT_EQ(shown.find("MAX. = ") != std::string::npos, c.plot) << shown;
  }
}

TEST_F(DocsExample, OptionTexts) {
  // The last command is refused: status 2.
  const std::string out = Run(BlockWith(Doc::kManual, "zorvant --samples 2>&1"), "", 2);
  ExpectExcerpt(out, BlockWith(Doc::kManual, "zorvant: unknown option 'run.tsv'"), Match::kWhole);
}

TEST_F(DocsExample, NotesOfAnswersAndOfAStepBeyondTheBoundary) {
  for (const Doc doc : {Doc::kGuide, Doc::kManual}) {
    SCOPED_TRACE(Named(doc));
    const std::string shown = Run(BlockWith(doc, "0.4,0 1 40 Accurate yes Y N | zorvant"));
    ExpectExcerpt(shown, BlockWith(doc, "zorvant: note: run 1: the step 0.4"), Match::kWhole);
  }
}

// The largest order the docs say the stability notes are judged for is the program's.
TEST_F(DocsExample, NotesAreJudgedUpToTheOrderTheProgramJudges) {
  const std::string order = "up to order " + std::to_string(kLargestJudgedOrder);
  for (const Doc doc : {Doc::kGuide, Doc::kManual}) {
    SCOPED_TRACE(Named(doc));
    std::string text;
    for (const std::string& line : Lines(ReadFile(PathOf(doc)))) text += line + " ";
    EXPECT_NE(text.find(order), std::string::npos) << order;
  }
}

TEST_F(DocsExample, ErrorStopForAScript) {
  for (const Doc doc : {Doc::kGuide, Doc::kManual}) {
    SCOPED_TRACE(Named(doc));
    const std::string shown = Run(BlockWith(doc, "zorvant > stop.txt"));
    ExpectExcerpt(shown, BlockWith(doc, "status 1\n"), Match::kWhole);
    ExpectExcerpt(ReadFile(Path("stop.txt")), BlockWith(doc, "\nError 11  at pgm-ctr: 213\n"),
                  Match::kEnds);
  }
}

TEST_F(DocsExample, ScriptedTable) {
  const struct {
    Doc doc;
    const char* table;  // a text of the excerpt block
    Match match;
  } cases[] = {
      {Doc::kGuide, " 1             100\n", Match::kInOrder},
      {Doc::kManual, "VALUE         TIME\n", Match::kInOrder},
      {Doc::kManual, "TIME 2\nMINIMUM = 0   TIME 0\n", Match::kEnds},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Named(c.doc) + ": " + c.table);
    Run(BlockWith(c.doc, "zorvant > table.txt"));
    ExpectExcerpt(ReadFile(Path("table.txt")), BlockWith(c.doc, c.table), c.match);
  }
}

TEST_F(DocsExample, SamplesFileAndItsGnuplotPicture) {
  const bool gnuplot = std::system("command -v gnuplot > /dev/null 2>&1") == 0;
  // The samples command and its text plot are two blocks in the guide; the manual page's one.
  const struct {
    Doc doc;
    const char* samples_command;
    const char* excerpt;
    Match match;
  } cases[] = {
      {Doc::kGuide, "zorvant --samples run.tsv", "# time limit 30, 1000 steps", Match::kOutline},
      {Doc::kManual, "zorvant --samples run.tsv", "# time limit 30, 1000 steps", Match::kBegins},
      {Doc::kManual, "zorvant --samples run.tsv", "29.97\t1.0014532", Match::kEnds},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Named(c.doc) + ": " + c.excerpt);
    const std::string commands = BlockWith(c.doc, c.samples_command);
    // The gnuplot line needs gnuplot; the samples file is checked without it.
    std::string samples_only;
    for (const std::string& line : Lines(commands)) {
      if (!line.starts_with("gnuplot")) samples_only += line + "\n";
    }
    Run(gnuplot ? commands : samples_only);
    ExpectExcerpt(ReadFile(Path("run.tsv")), BlockWith(c.doc, c.excerpt), c.match);
  }
  // One line a sample, from time 0 to the time limit: one more than the steps.
  std::size_t lines = 0;
  for (const std::string& line : Lines(ReadFile(Path("run.tsv")))) {
    if (!line.empty() && !line.starts_with("#")) ++lines;
  }
  EXPECT_EQ(lines, 1001U);
  EXPECT_NE(ReadFile(PathOf(Doc::kGuide)).find("`1000 steps of 0.03` below\nholds 1,001 of them"),
            std::string::npos);
  // The guide's remarks on the file and the screen, in its own words.
  const std::string guide = ReadFile(PathOf(Doc::kGuide));
  for (const auto& [file, text] :
       {std::pair<const char*, const char*>{"run.tsv", "3.1499999\t1.5516585"},
        {"transcript.txt", "MAXIMUM =  1.551658511161804              TIME 3.149999856948853"}}) {
    EXPECT_NE(guide.find("`" + std::string(text) + "`"), std::string::npos) << text;
    EXPECT_NE(ReadFile(Path(file)).find(std::string(text) + "\n"), std::string::npos) << text;
  }

  if (!gnuplot) GTEST_SKIP() << "gnuplot is not installed: the text plot is not checked";
  const std::string plot = Run(BlockWith(Doc::kGuide, "set terminal dumb size"));
  ExpectExcerpt(plot, BlockWith(Doc::kGuide, "step response *******"), Match::kWhole);
}

// The extremes start from rest: a response of 1.5 throughout still has its minimum 0 at time 0.
TEST_F(DocsExample, ExtremesStartAtRest) {
  const std::string shown = Run(BlockWith(Doc::kGuide, "zorvant | tail -3"));
  ExpectExcerpt(shown, BlockWith(Doc::kGuide, "MAXIMUM =  1.5 "), Match::kWhole);
}

// One run given by options: a refusal in the guide and the manual page, the extremes of a run,
// and the same run's samples into gnuplot in one line.
TEST_F(DocsExample, OneRunFromTheCommandLine) {
  const struct {
    Doc doc;
    const char* commands;
    const char* excerpt;
    int status;
  } refusals[] = {
      {Doc::kGuide, "--time-limit=30s 2>&1", "'30s' is not a number", 2},
      {Doc::kManual, "'1 0.4x 1' --time-limit=30 2>&1", "'0.4x' is not a number", 2},
      {Doc::kGuide, "--accurate --extremes | tail -3",
       "MAXIMUM =  1.551658511161804              TIME 3.149999856948853\nMINIMUM", 0},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(Named(c.doc) + ": " + c.commands);
    const std::string shown = Run(BlockWith(c.doc, c.commands), "", c.status);
    ExpectExcerpt(shown, BlockWith(c.doc, c.excerpt), Match::kWhole);
  }

  if (std::system("command -v gnuplot > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "gnuplot is not installed: the run into gnuplot is not checked";
  }
  const std::string plot = Run(BlockWith(Doc::kGuide, "--samples - | gnuplot"));
  ExpectExcerpt(plot, BlockWith(Doc::kGuide, "'-' using 1:2 *******"), Match::kWhole);
  // The manual page's block: the extremes, then the same plot.
  const std::string both = Run(BlockWith(Doc::kManual, "--accurate --samples - |"));
  ExpectExcerpt(both, BlockWith(Doc::kManual, "MAXIMUM =  1.551658511161804"), Match::kBegins);
  ExpectExcerpt(both, BlockWith(Doc::kGuide, "'-' using 1:2 *******"), Match::kEnds);
}

// The examples at the end of --help, each a command of its lines that start with "  zorvant" and
// those that a backslash carries on: the table of the run, then its samples through gnuplot.
TEST_F(DocsExample, UsageExamples) {
  std::vector<std::string> commands;
  bool carried = false;
  for (const std::string& line : Lines(Run("zorvant --help"))) {
    if (carried) {
      commands.back() += "\n" + line;
    } else if (line.starts_with("  zorvant ")) {
      commands.push_back(line);
    } else {
      continue;
    }
    carried = line.ends_with("\\");
  }
  ASSERT_EQ(commands.size(), 2U);
  const std::string table = Run(commands[0]);
  ExpectExcerpt(table, "VALUE         TIME\n", Match::kInOrder);
  ExpectExcerpt(table, BlockWith(Doc::kGuide, "MAXIMUM =  1.551658511161804"), Match::kEnds);

  if (std::system("command -v gnuplot > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "gnuplot is not installed: the run into gnuplot is not checked";
  }
  ExpectExcerpt(Run(commands[1]), BlockWith(Doc::kGuide, "'-' using 1:2 *******"), Match::kWhole);
}

// The input formula's examples: the sine of the guide and of the manual page, and a refusal in
// the manual.
TEST_F(DocsExample, InputFormulas) {
  const struct {
    Doc doc;
    const char* commands;  // a text of the commands' block
    const char* excerpt;   // a text of the output's block
    int status;
  } cases[] = {
      {Doc::kGuide, "zorvant --input 'sin(T)' | tail", "MINIMUM =-.7142611742019653", 0},
      {Doc::kManual, "zorvant --input 'sin(T)' > sine.txt", "MINIMUM =-.7142611742019653", 0},
      {Doc::kManual, "zorvant --input 'sin(T' 2>&1", "')' expected at column 6", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Named(c.doc) + ": " + c.commands);
    const std::string shown = Run(BlockWith(c.doc, c.commands), "", c.status);
    ExpectExcerpt(shown, BlockWith(c.doc, c.excerpt), Match::kWhole);
  }
}

// The input function replaced without touching the tree: the manual page's recipe, run in a copy
// of the source tree with its own sine function.
TEST_F(DocsExample, InputFunctionOfYourOwn) {
  const std::string function = BlockWith(Doc::kManual, "long double FCN(float T)");
  const std::string recipe = BlockWith(Doc::kManual, "-DZORVANT_FCN_SOURCE=");

  std::ofstream(Path("my_fcn.cpp")) << function;
  const std::string tree = Path("tree");
  // Everything of the source tree but its build folders and its history.
  ASSERT_EQ(std::system(("mkdir " + Quoted(tree) + " && cd " + Quoted(testing::kSourceDir) +
                         " && for f in *; do case \"$f\" in build*) ;; *) cp -r \"$f\" " +
                         Quoted(tree) + "/ ;; esac; done")
                            .c_str()),
            0);
  std::string commands = recipe;
  const std::string placeholder = "/path/to/my_fcn.cpp";
  const std::size_t at = commands.find(placeholder);
  ASSERT_NE(at, std::string::npos);
  commands.replace(at, placeholder.size(), Path("my_fcn.cpp"));
  // nproc reads OMP_NUM_THREADS: the build takes two jobs of a machine the tests share.
  Run("export OMP_NUM_THREADS=2\n" + commands, tree);
  ExpectExcerpt(ReadFile(tree + "/sine.txt"),
                BlockWith(Doc::kManual, "MINIMUM =-.9999232888221741"), Match::kEnds);
}

}  // namespace
}  // namespace zorvant
