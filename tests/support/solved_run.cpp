/*
 * Runs the built program once on a typed problem and reads its samples back as numbers, and
 * prepares the text that documents are compared by. Solve joins the answers into one string of
 * keys, has the program write a temporary file and passes its contents to SamplesOf. Figure and
 * ManualLinesAsRead need no run: one writes a number the way a table does, the other turns the
 * built manual page into plain lines.
 */
#include "solved_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <utility>

#include "built_program.h"

namespace zorvant::testing {

namespace {

// A number as the program reads it back to the same single-precision value.
std::string Typed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

SolvedRun Solve(const Problem& problem, double time_limit, bool accurate) {
  // The order typed is the denominator's size less one, so three coefficients give 2; the
  // denominator must not be empty, as the unsigned size would wrap round.
  std::string keys =
      std::to_string(problem.kind) + "\n" + std::to_string(problem.denominator.size() - 1) + "\n";
  for (const double a : problem.numerator) keys += Typed(a) + "\n";
  for (const double b : problem.denominator) keys += Typed(b) + "\n";
  keys += Typed(time_limit) + "\n" + (accurate ? "A" : "F") + "\nN\nY\nN\n";
  // The process id keeps test processes running side by side off each other's file; calls within
  // one process reuse the name.
  const std::string path =
      ::testing::TempDir() + "zorvant_solved_" + std::to_string(getpid()) + ".tsv";
  const Finished finished = RunWithKeys(keys, Streams::kPipe, {"--samples", path});
  SolvedRun run;
  run.status = finished.status;
  run.err = finished.err;
  run.samples = SamplesOf(ReadFile(path));
  std::remove(path.c_str());
  return run;
}

std::vector<Sample> SamplesOf(const std::string& file) {
  std::vector<Sample> samples;
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    Sample sample{};
    // A line counts only when both numbers are read; the tab in the format matches any run of
    // blanks.
    if (std::sscanf(line.c_str(), "%lf\t%lf", &sample.t, &sample.y) == 2) {
      samples.push_back(sample);
    }
  }
  return samples;
}

std::string Figure(double value, int digits) {
  // Zero has no decade: its logarithm is minus infinity, which cannot be converted to an int.
  if (value == 0) return "0";
  // The rounding first: it may carry into another decade (0.996 to two digits is 1).
  char rounded[32];
  std::snprintf(rounded, sizeof rounded, "%.*e", digits - 1, value);
  const double kept = std::strtod(rounded, nullptr);
  const int decade = static_cast<int>(std::floor(std::log10(std::abs(kept))));
  // 0.0061 to two digits has decade -3 and so 4 decimals; 1995 is kept as 2000, decade 3, and the
  // negative count becomes 0.
  const int decimals = std::max(0, digits - 1 - decade);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, kept);
  std::string figure = text;
  // Zeros go only after a point: "1.0" becomes "1", while "2000" keeps its own.
  if (figure.find('.') != std::string::npos) {
    figure.erase(figure.find_last_not_of('0') + 1);
    if (figure.back() == '.') figure.pop_back();
  }
  return figure;
}

std::vector<std::string> UserDocuments() {
  return {std::string(kSourceDir) + "/doc/README.md"};
}

std::vector<std::string> ManualLinesAsRead() {
  static const std::pair<std::string_view, std::string_view> kEscapes[] = {
      {"\\-", "-"},   {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\(ha", "^"},
      {"\\(mu", "x"}, {"\\e", "\\"},  {"\\&", ""},     {"\\~", " "}};
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(std::string(kBuildDir) + "/zorvant.1"));
  for (std::string line; std::getline(in, line);) {
    for (const auto& [escape, text] : kEscapes) {
      // The search resumes behind the text put in, so that text is not matched again by the same
      // escape.
      for (std::size_t at = line.find(escape); at != std::string::npos;
           at = line.find(escape, at + text.size())) {
        line.replace(at, escape.size(), text);
      }
    }
    std::string read;
    for (const char c : line) {
      const bool blank = c == ' ' || c == '\t';
      if (blank && (read.empty() || read.back() == ' ')) continue;
      read += blank ? ' ' : c;
    }
    if (!read.empty() && read.back() == ' ') read.pop_back();
    lines.push_back(read);
  }
  return lines;
}

}  // namespace zorvant::testing
