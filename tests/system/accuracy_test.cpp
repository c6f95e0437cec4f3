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

// A system with zeros, by its step and impulse responses in closed form (worked out by hand from
// the partial fractions), typed as the dialogue takes it.
struct SystemWithZeros {
  const char* name;  // as the docs name it
  std::vector<double> a, b;
  double boundary;  // the stability rule's step for its denominator
  double (*step)(double t);
  double (*impulse)(double t);
};

// Numerators that raise the response far above its final value, or send it below 0 first.
const SystemWithZeros kLead{"(10 s + 1)/(s + 1)",
                            {10, 1},
                            {1, 1},
                            2,
                            [](double t) { return 1 + 9 * std::exp(-t); },
                            [](double t) { return -9 * std::exp(-t); }};
const SystemWithZeros kZeroNearOrigin{
    "20 (s + 0.1)/((s + 1)(s + 2))",
    {0, 20, 2},
    {1, 3, 2},
    0.525190,
    [](double t) { return 1 + 18 * std::exp(-t) - 19 * std::exp(-2 * t); },
    [](double t) { return -18 * std::exp(-t) + 38 * std::exp(-2 * t); }};
const SystemWithZeros kRightHalfZero{
    "(1 - 5 s)/(s + 1)^2",
    {0, -5, 1},
    {1, 2, 1},
    0.763932,
    [](double t) { return 1 - std::exp(-t) - 6 * t * std::exp(-t); },
    [](double t) { return (6 * t - 5) * std::exp(-t); }};
// An impulse response of the second order that starts at 1: 2/(s + 1) - 1/(s + 2).
const SystemWithZeros kSecondOrderLead{
    "(s + 3)/((s + 1)(s + 2))",
    {0, 1, 3},
    {1, 3, 2},
    0.525190,
    [](double t) { return 1.5 - 2 * std::exp(-t) + 0.5 * std::exp(-2 * t); },
    [](double t) { return 2 * std::exp(-t) - std::exp(-2 * t); }};

// The docs' accuracy rules, as multiples of h/h*: the largest error of a unit step response of a
// system without zeros, as a fraction of its final value, and of any system in the table, as a
// fraction of the exact response's largest magnitude over the run.
constexpr double kErrorPerBoundaryFraction = 1.3;
constexpr double kErrorOfLargestPerBoundaryFraction = 1.5;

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

// One row of the table: the largest error, the highest sample, the exact response's largest
// magnitude (on a grid far finer than either step).
struct Measured {
  double largest_error = 0;
  double highest = 0;
  double exact_largest = 0;
};

template <typename Exact>
Measured Measure(const SolvedRun& solved, double time_limit, Exact exact) {
  Measured m;
  m.highest = solved.samples[0].y;
  for (const testing::Sample& sample : solved.samples) {
    m.largest_error = std::max(m.largest_error, std::abs(sample.y - exact(sample.t)));
    m.highest = std::max(m.highest, sample.y);
  }
  for (int i = 0; i <= 100000; ++i) {
    m.exact_largest = std::max(m.exact_largest, std::abs(exact(time_limit * i / 100000)));
  }
  return m;
}

std::string TableRow(const char* system, double time_limit, bool accurate, double boundary,
                     const Measured& m) {
  const double step = time_limit / (accurate ? 1000 : 100);
  return "| " + std::string(system) + " | " + Figure(time_limit, 3) + " | " +
         (accurate ? "accurate" : "fast") + " | " + Figure(step, 2) + " | " +
         Figure(step / boundary, 2) + " | " + Figure(m.largest_error, 2) + " | " +
         Figure(m.highest, 3) + " | " + Figure(m.exact_largest, 3) + " |";
}

TEST(Accuracy, TableIsWhatTheRunsGive) {
  std::vector<double> errors;
  for (const AccuracyRun& run : kRuns) {
    SCOPED_TRACE(std::string(run.system->name) + " to " + Figure(run.time_limit, 3));
    const SolvedRun solved = testing::Solve(run.system->Typed(2), run.time_limit, run.accurate);
    ASSERT_EQ(solved.status, 0) << solved.err;
    ASSERT_EQ(solved.samples.size(), run.accurate ? 1001U : 101U);
    ASSERT_NEAR(solved.samples.back().t, run.time_limit, 1e-6 * run.time_limit);

    const UnitGainSystem& system = *run.system;
    const Measured m =
        Measure(solved, run.time_limit, [&](double t) { return system.Exact(2, t); });
    const double fraction = Step(run) / system.boundary;
    // The rules: without zeros, the final value is 1 and the largest magnitude at least that.
    EXPECT_LE(m.largest_error, kErrorPerBoundaryFraction * fraction);
    EXPECT_LE(m.largest_error, kErrorOfLargestPerBoundaryFraction * fraction * m.exact_largest);
    errors.push_back(m.largest_error);
    ExpectRowInUserDocuments(
        TableRow(system.name, run.time_limit, run.accurate, system.boundary, m));
  }
  // With zeros: fast to 10, and accurate to the time limit the rule without zeros gives for an
  // error of 1 % (7.7 h*), where the error is far more than 1 % of the final value.
  const struct {
    const SystemWithZeros* system;
    double time_limit;
    bool accurate;
  } zeroed[] = {{&kLead, 10, false},           {&kLead, 15.4, true},
                {&kZeroNearOrigin, 10, false}, {&kZeroNearOrigin, 4.04, true},
                {&kRightHalfZero, 10, false},  {&kRightHalfZero, 5.88, true}};
  bool beyond_final_value_rule = false;
  for (const auto& run : zeroed) {
    SCOPED_TRACE(std::string(run.system->name) + " to " + Figure(run.time_limit, 3));
    const SolvedRun solved =
        testing::Solve(Problem{2, run.system->a, run.system->b}, run.time_limit, run.accurate);
    ASSERT_EQ(solved.status, 0) << solved.err;
    const Measured m = Measure(solved, run.time_limit, run.system->step);
    const double fraction = run.time_limit / (run.accurate ? 1000 : 100) / run.system->boundary;
    EXPECT_LE(m.largest_error, kErrorOfLargestPerBoundaryFraction * fraction * m.exact_largest);
    beyond_final_value_rule |= m.largest_error > kErrorPerBoundaryFraction * fraction;
    ExpectRowInUserDocuments(
        TableRow(run.system->name, run.time_limit, run.accurate, run.system->boundary, m));
  }
  // The reason the rule of the final value says it is for systems without zeros.
  EXPECT_TRUE(beyond_final_value_rule);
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
  // The rules in the docs' words, the manual page's too.
  for (const std::string rule : {"at most 1.3 h/h*", "at most 1.5 h/h*"}) {
    for (const std::string& path : testing::UserDocuments()) {
      EXPECT_NE(ReadFile(path).find(rule), std::string::npos) << path << " lacks " << rule;
    }
    const std::vector<std::string> manual = testing::ManualLinesAsRead();
    EXPECT_TRUE(std::ranges::any_of(
        manual, [&](const std::string& line) { return line.find(rule) != std::string::npos; }))
        << "the manual page lacks " << rule;
  }
}

// The first sample by the recurrence from rest: the highest derivative u/b0, each state below it
// h/2 times the one above, so (u/b0)(a0 + a1 (h/2) + ... + aN (h/2)^N), u = 1/h for the impulse.
double FirstSampleByTheRecurrence(const Problem& problem, double step) {
  const double u = problem.kind == 1 ? 1 / step : 1;
  double sum = 0;
  double power = 1;
  for (const double a : problem.numerator) {
    sum += a * power;
    power *= step / 2;
  }
  return u / problem.denominator.front() * sum;
}

// The first step starts from rest and integrates over one step, so the first sample is no value
// of the exact response: an impulse (1/h over the first step) leaves about half its jump there at
// every step; a step input h/2 times the jump of the highest derivative.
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
    EXPECT_FLOAT_EQ(solved.samples[0].y,
                    FirstSampleByTheRecurrence(kFirstOrder.Typed(row.kind), step));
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
  // Impulses of the second order, where the first sample holds a2 h/(4 b0) too: one that starts
  // at 1 just after 0, one that starts at 0.
  const Problem lead{1, kSecondOrderLead.a, kSecondOrderLead.b};
  const auto lead_exact = kSecondOrderLead.impulse;
  const auto damped_exact = [](double t) { return kLightlyDamped.Exact(1, t); };
  const struct {
    const char* name;
    Problem problem;
    double (*exact)(double t);
    double time_limit;
    bool accurate;
  } second_order[] = {
      {kSecondOrderLead.name, lead, lead_exact, 10, false},
      {kSecondOrderLead.name, lead, lead_exact, 10, true},
      {kSecondOrderLead.name, lead, lead_exact, 1, true},
      {kLightlyDamped.name, kLightlyDamped.Typed(1), damped_exact, 10, false},
      {kLightlyDamped.name, kLightlyDamped.Typed(1), damped_exact, 10, true},
  };
  for (const auto& row : second_order) {
    const double step = row.time_limit / (row.accurate ? 1000 : 100);
    SCOPED_TRACE(std::string(row.name) + " at " + Figure(step, 2));
    const SolvedRun solved = testing::Solve(row.problem, row.time_limit, row.accurate);
    ASSERT_EQ(solved.status, 0) << solved.err;
    EXPECT_FLOAT_EQ(solved.samples[0].y, FirstSampleByTheRecurrence(row.problem, step));
    double error_after_first = 0;
    for (std::size_t k = 1; k < solved.samples.size(); ++k) {
      error_after_first = std::max(error_after_first,
                                   std::abs(solved.samples[k].y - row.exact(solved.samples[k].t)));
    }
    ExpectRowInUserDocuments("| " + std::string(row.name) + " | " + Figure(step, 2) + " | " +
                             Figure(solved.samples[0].y, 3) + " | " + Figure(row.exact(0), 3) +
                             " | " + Figure(error_after_first, 2) + " |");
  }
  // A numerator of the denominator's order passes the impulse itself: (s + 2)/(s + 1).
  std::string sentence = "the first sample of the impulse response of (s + 2)/(s + 1) is";
  for (const double time_limit : {1.0, 0.1}) {
    const SolvedRun solved = testing::Solve(Problem{1, {1, 2}, {1, 1}}, time_limit, false);
    ASSERT_EQ(solved.status, 0) << solved.err;
    EXPECT_FLOAT_EQ(solved.samples[0].y,
                    FirstSampleByTheRecurrence(Problem{1, {1, 2}, {1, 1}}, time_limit / 100));
    sentence += (time_limit == 1.0 ? " `" : " and `") + Figure(solved.samples[0].y, 4) +
                "` at step " + Figure(time_limit / 100, 2);
  }
  for (const std::string& path : testing::UserDocuments()) {
    EXPECT_NE(ReadFile(path).find(sentence), std::string::npos) << path << " lacks\n" << sentence;
  }
}

}  // namespace
}  // namespace zorvant
