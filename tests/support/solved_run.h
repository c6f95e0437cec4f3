// One run of the built program read back from its samples file, and the figures the docs show
// of such runs: the tests that hold the docs' tables to what the runs give share these.
#pragma once

#include <string>
#include <vector>

namespace zorvant::testing {

struct Sample {
  double t;
  double y;
};

// A system as typed: the numerator and the denominator, highest power first, both of the
// denominator's order plus one; the input kind as typed (no ramp).
struct Problem {
  int kind;
  std::vector<double> numerator;
  std::vector<double> denominator;
};

struct SolvedRun {
  int status = -1;
  std::string err;              // the program's standard error
  std::vector<Sample> samples;  // every step the solve completed
};

// `problem` solved by the built program up to `time_limit`, fast or accurate, with the extremes
// shown alone, and its samples read from --samples.
SolvedRun Solve(const Problem& problem, double time_limit, bool accurate);

// The "T<TAB>Y" lines of a samples file, its '#' lines skipped.
std::vector<Sample> SamplesOf(const std::string& file);

// `value` rounded to `digits` significant digits, as the docs' tables show it: no exponent and
// no trailing zeros ("0.0061", "2", "2000", "38.4").
std::string Figure(double value, int digits);

// The documents that tell a user the figures: the user's guide.
std::vector<std::string> UserDocuments();

// The manual page as installed (its version written in), its roff escapes undone and its runs
// of blanks made one, line by line: how its preformatted tables read.
std::vector<std::string> ManualLinesAsRead();

}  // namespace zorvant::testing
