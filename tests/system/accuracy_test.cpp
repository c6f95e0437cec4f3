// How close the samples come to the exact response: the built program's samples file against
// responses known in closed form, fast and accurate, and the first sample of a run. The docs'
// accuracy tables are the ones these runs give, row for row, and the runs hold the accuracy rule
// the docs state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <string>
#include <vector>

#include "built_program.h"
#include "solved_run.h"

namespace zorvant {
namespace {

using testing::Figure;
using testing::Problem;
using testing::ReadFile;
using testing::SolvedRun;
using Pole = std::complex<double>;

// A system of unit gain at rest, by its distinct poles: prod(-p) / prod(s - p).
struct UnitGainSystem {
  const char* name;  // as the docs name it
  std::vector<Pole> poles;
  double boundary;  // the stability rule's step for its denominator

  // The denominator, highest power first, and the numerator of the same length.
  std::vector<double> Denominator() const {
    std::vector<Pole> b{1};
    for (const Pole p : poles) {
      std::vector<Pole> next(b.size() + 1, 0);
      for (std::size_t i = 0; i < b.size(); ++i) {
        next[i] += b[i];
        next[i + 1] -= b[i] * p;
      }
      b = next;
    }
    std::vector<double> real;
    for (const Pole c : b) real.push_back(c.real());
    return real;
  }
  Problem Typed(int kind) const {
    const std::vector<double> b = Denominator();
    std::vector<double> a(b.size(), 0.0);
    a.back() = b.back();
    return {kind, a, b};
  }
  // By the residues: the impulse response sum r_k e^(p_k t), and the step response 1 plus
  // sum r_k / p_k e^(p_k t), with r_k = prod(-p) / prod over j != k of (p_k - p_j).
  double Exact(int kind, double t) const {
    Pole gain = 1;
    for (const Pole p : poles) gain *= -p;
    Pole y = kind == 2 ? 1 : 0;
    for (std::size_t k = 0; k < poles.size(); ++k) {
      Pole residue = gain;
      for (std::size_t j = 0; j < poles.size(); ++j) {
        if (j != k) residue /= poles[k] - poles[j];
      }
      y += (kind == 2 ? residue / poles[k] : residue) * std::exp(poles[k] * t);
    }
    return y.real();
  }
};

// A pair of poles of damping zeta at natural frequency 1.
std::vector<Pole> Damped(double zeta) {
  const double wd = std::sqrt(1 - zeta * zeta);
  return {{-zeta, wd}, {-zeta, -wd}};
}

// The rule's boundaries, as the stability test holds the program to them.
const UnitGainSystem kFirstOrder{"1/(s + 1)", {-1}, 2};
const UnitGainSystem kLightlyDamped{"1/(s^2 + 0.4 s + 1)", Damped(0.2), 0.384034};
const UnitGainSystem kProduct{"2/((s + 1)(s + 2))", {-1, -2}, 0.525190};
const UnitGainSystem kWellDamped{"1/(s^2 + 1.4 s + 1)", Damped(0.7), 0.828372};

// The docs' accuracy rule: the largest error of a unit step response, as a fraction of its final
// value, is at most this times h/h*.
constexpr double kErrorPerBoundaryFraction = 1.3;

struct AccuracyRun {
  const UnitGainSystem* system;
  double time_limit;
  bool accurate;
};

const AccuracyRun kRuns[] = {
    // The step of the guide's first example: half the boundary.
    {&kFirstOrder, 100, false},   {&kFirstOrder, 10, false},   {&kFirstOrder, 10, true},
    {&kLightlyDamped, 30, false}, {&kLightlyDamped, 30, true}, {&kProduct, 10, false},
    {&kProduct, 10, true},        {&kWellDamped, 10, false},   {&kWellDamped, 10, true},
};

double Step(const AccuracyRun& run) {
  return run.time_limit / (run.accurate ? 1000 : 100);
}

// Each document's text; the test reports the one that lacks a row.
void ExpectRowInUserDocuments(const std::string& row) {
  for (const std::string& path : testing::UserDocuments()) {
    EXPECT_NE(ReadFile(path).find("\n" + row + "\n"), std::string::npos)
        << path << " lacks the row\n"
        << row;
  }
}

TEST(Accuracy, ReadmeTableIsWhatTheRunsGive) {
  std::vector<double> errors;
  for (const AccuracyRun& run : kRuns) {
    SCOPED_TRACE(std::string(run.system->name) + " to " + Figure(run.time_limit, 3));
    const SolvedRun solved = testing::Solve(run.system->Typed(2), run.time_limit, run.accurate);
    ASSERT_EQ(solved.status, 0) << solved.err;
    ASSERT_EQ(solved.samples.size(), run.accurate ? 1001U : 101U);
    ASSERT_NEAR(solved.samples.back().t, run.time_limit, 1e-6 * run.time_limit);

    double largest_error = 0;
    double highest = solved.samples[0].y;
    for (const testing::Sample& sample : solved.samples) {
      largest_error = std::max(largest_error, std::abs(sample.y - run.system->Exact(2, sample.t)));
      highest = std::max(highest, sample.y);
    }
    // The exact peak over the whole interval, on a grid far finer than either step.
    double exact_peak = 0;
    for (int i = 0; i <= 100000; ++i) {
      exact_peak = std::max(exact_peak, run.system->Exact(2, run.time_limit * i / 100000));
    }
    const double step = Step(run);
    const double fraction = step / run.system->boundary;
    // The rule: the largest error of a unit step response is at most 1.3 h/h*.
    EXPECT_LE(largest_error, kErrorPerBoundaryFraction * fraction);
    errors.push_back(largest_error);
    ExpectRowInUserDocuments("| " + std::string(run.system->name) + " | " +
                             Figure(run.time_limit, 3) + " | " +
                             (run.accurate ? "accurate" : "fast") + " | " + Figure(step, 2) +
                             " | " + Figure(fraction, 2) + " | " + Figure(largest_error, 2) +
                             " | " + Figure(highest, 3) + " | " + Figure(exact_peak, 3) + " |");
  }
  // The first order: at a step below a fifth of the boundary, a tenth of the step gives a tenth
  // of the error, within 15 %.
  for (std::size_t i = 0; i + 1 < std::size(kRuns); ++i) {
    const AccuracyRun& fast = kRuns[i];
    const AccuracyRun& accurate = kRuns[i + 1];
    if (fast.accurate || !accurate.accurate || fast.system != accurate.system ||
        Step(fast) > 0.2 * fast.system->boundary) {
      continue;
    }
    SCOPED_TRACE(fast.system->name);
    EXPECT_NEAR(errors[i] / errors[i + 1], 10, 1.5);
  }
  // The rule in the docs' words, the manual page's too.
  const std::string rule = "at most 1.3 h/h*";
  for (const std::string& path : testing::UserDocuments()) {
    EXPECT_NE(ReadFile(path).find(rule), std::string::npos) << path << " lacks " << rule;
  }
  const std::vector<std::string> manual = testing::ManualLinesAsRead();
  EXPECT_TRUE(std::ranges::any_of(
      manual, [&](const std::string& line) { return line.find(rule) != std::string::npos; }))
      << "the manual page lacks " << rule;
}

// The first step starts from rest and integrates over one step, so the first sample is no value
// of the exact response: an impulse (1/h over the first step) leaves half its jump there at every
// step; a step input h/2 times the jump of the highest derivative.
TEST(Accuracy, FirstSampleIsWhatTheDocsSay) {
  const struct {
    double time_limit;
    int kind;
    bool accurate;
  } rows[] = {{100, 1, false}, {10, 1, false}, {10, 1, true}, {1, 1, true},
              {100, 2, false}, {10, 2, false}, {10, 2, true}};
  for (const auto& row : rows) {
    const double step = row.time_limit / (row.accurate ? 1000 : 100);
    SCOPED_TRACE(Figure(step, 2));
    const SolvedRun solved =
        testing::Solve(kFirstOrder.Typed(row.kind), row.time_limit, row.accurate);
    ASSERT_EQ(solved.status, 0) << solved.err;
    double error_after_first = 0;
    for (std::size_t k = 1; k < solved.samples.size(); ++k) {
      error_after_first = std::max(
          error_after_first,
          std::abs(solved.samples[k].y - kFirstOrder.Exact(row.kind, solved.samples[k].t)));
    }
    ExpectRowInUserDocuments("| " + std::string(row.kind == 1 ? "impulse" : "step") + " | " +
                             Figure(step, 2) + " | " + Figure(solved.samples[0].y, 3) + " | " +
                             Figure(kFirstOrder.Exact(row.kind, 0), 3) + " | " +
                             Figure(error_after_first, 2) + " |");
  }
  // A numerator of the denominator's order passes the impulse itself: (s + 2)/(s + 1).
  std::string sentence = "the first sample of the impulse response of (s + 2)/(s + 1) is";
  for (const double time_limit : {1.0, 0.1}) {
    const SolvedRun solved = testing::Solve(Problem{1, {1, 2}, {1, 1}}, time_limit, false);
    ASSERT_EQ(solved.status, 0) << solved.err;
    sentence += (time_limit == 1.0 ? " `" : " and `") + Figure(solved.samples[0].y, 4) +
                "` at step " + Figure(time_limit / 100, 2);
  }
  for (const std::string& path : testing::UserDocuments()) {
    EXPECT_NE(ReadFile(path).find(sentence), std::string::npos) << path << " lacks\n" << sentence;
  }
}

}  // namespace
}  // namespace zorvant
