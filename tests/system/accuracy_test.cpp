// How close the samples come to the exact response: the built program's samples file against
// the step responses of two systems in closed form, fast and accurate. The README's accuracy
// table is the one these runs give, row for row.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "built_program.h"

namespace zorvant {
namespace {

using testing::Finished;
using testing::ReadFile;

struct Sample {
  double t;
  double y;
};

// The "T<TAB>Y" lines of a samples file, its '#' lines skipped.
std::vector<Sample> SamplesOf(const std::string& file) {
  std::vector<Sample> samples;
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    Sample sample{};
    if (std::sscanf(line.c_str(), "%lf\t%lf", &sample.t, &sample.y) == 2) {
      samples.push_back(sample);
    }
  }
  return samples;
}

// The unit step responses in closed form.
double FirstOrderStep(double t) {
  return 1 - std::exp(-t);  // 1/(s + 1)
}
double SecondOrderStep(double t) {  // 1/(s^2 + 0.4 s + 1): damping 0.2, natural frequency 1
  const double zeta = 0.2;
  const double wd = std::sqrt(1 - zeta * zeta);
  return 1 - std::exp(-zeta * t) * (std::cos(wd * t) + zeta / wd * std::sin(wd * t));
}

// `digits` significant digits, as the table shows them.
std::string Figure(double value, int digits = 2) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

struct AccuracyRun {
  const char* system;  // as the table names it
  double time_limit;
  const char* solution;  // F or A
  std::vector<std::string> coefficients;
  std::function<double(double)> exact;
};

const AccuracyRun kRuns[] = {
    // The step of the README's first example: as long as the time constant.
    {"1/(s + 1)", 100, "F", {"1", "0", "1", "1", "1"}, FirstOrderStep},
    {"1/(s + 1)", 10, "F", {"1", "0", "1", "1", "1"}, FirstOrderStep},
    {"1/(s + 1)", 10, "A", {"1", "0", "1", "1", "1"}, FirstOrderStep},
    {"1/(s^2 + 0.4 s + 1)", 30, "F", {"2", "0", "0", "1", "1", "0.4", "1"}, SecondOrderStep},
    {"1/(s^2 + 0.4 s + 1)", 30, "A", {"2", "0", "0", "1", "1", "0.4", "1"}, SecondOrderStep},
};

TEST(Accuracy, ReadmeTableIsWhatTheRunsGive) {
  const std::string readme = ReadFile(std::string(testing::kSourceDir) + "/README.md");
  ASSERT_FALSE(readme.empty());
  const std::string samples_path =
      ::testing::TempDir() + "zorvant_accuracy_" + std::to_string(getpid()) + ".tsv";
  for (const AccuracyRun& run : kRuns) {
    // The step input, the system, the time limit, the solution, then the extremes alone.
    std::string keys = "2\n";
    for (const std::string& answer : run.coefficients) keys += answer + "\n";
    char limit[16];
    std::snprintf(limit, sizeof limit, "%g", run.time_limit);
    keys += std::string(limit) + "\n" + run.solution + "\nN\nY\nN\n";
    const Finished finished =
        testing::RunWithKeys(keys, testing::Streams::kPipe, {"--samples", samples_path});
    ASSERT_EQ(finished.status, 0) << finished.err;
    const std::vector<Sample> samples = SamplesOf(ReadFile(samples_path));
    const bool fast = std::string(run.solution) == "F";
    ASSERT_EQ(samples.size(), fast ? 101U : 1001U);
    ASSERT_NEAR(samples.back().t, run.time_limit, 1e-6 * run.time_limit);

    double largest_error = 0;
    double highest = samples[0].y;
    for (const Sample& sample : samples) {
      largest_error = std::max(largest_error, std::abs(sample.y - run.exact(sample.t)));
      highest = std::max(highest, sample.y);
    }
    // The exact peak over the whole interval, on a grid far finer than either step.
    double exact_peak = 0;
    for (int i = 0; i <= 100000; ++i) {
      exact_peak = std::max(exact_peak, run.exact(run.time_limit * i / 100000));
    }
    const double step = run.time_limit / (fast ? 100 : 1000);
    const std::string row = std::string("| ") + run.system + " | " + limit + " | " +
                            (fast ? "fast" : "accurate") + " | " + Figure(step) + " | " +
                            Figure(largest_error) + " | " + Figure(highest, 3) + " | " +
                            Figure(exact_peak, 3) + " |";
    EXPECT_NE(readme.find("\n" + row + "\n"), std::string::npos)
        << "the README's accuracy table lacks the row\n"
        << row;
  }
  std::remove(samples_path.c_str());
}

}  // namespace
}  // namespace zorvant
