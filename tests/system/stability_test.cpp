// Where the samples stop decaying: the largest step at which the built program's response dies
// away, found by bisection on the step, against the stability rule the docs state (a closed form
// for first- and second-order denominators, the roots of the step recurrence's characteristic
// polynomial for the others). The docs' table of boundaries is the one these runs give.
#include "stability/stability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Polynomials in z by their coefficients, lowest power first.
using Polynomial = std::vector<double>;

Polynomial Times(const Polynomial& a, const Polynomial& b) {
  Polynomial product(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
  }
  return product;
}

Polynomial Power(const Polynomial& a, std::size_t n) {
  Polynomial power{1.0};
  for (std::size_t i = 0; i < n; ++i) power = Times(power, a);
  return power;
}

// The characteristic polynomial of one step of the solve with step h, for the denominator
// b0 s^N + b1 s^(N-1) + ... + bN: P(z) = b0 z (z - 1)^N + sum over j of
// bj (h/2)^j (z + 1)^j (z - 1)^(N - j). The highest derivative is formed from the previous
// step's states (the z of the first term); each state below it is the trapezoid rule's
// (h/2)(z + 1)/(z - 1) times the one above it.
Polynomial StepPolynomial(const std::vector<double>& b, double h) {
  const std::size_t n = b.size() - 1;
  const Polynomial up{1.0, 1.0};     // z + 1
  const Polynomial down{-1.0, 1.0};  // z - 1
  Polynomial p = Times({0.0, b[0]}, Power(down, n));
  for (std::size_t j = 1; j <= n; ++j) {
    const Polynomial term = Times({b[j] * std::pow(h / 2, static_cast<double>(j))},
                                  Times(Power(up, j), Power(down, n - j)));
    for (std::size_t k = 0; k < term.size(); ++k) p[k] += term[k];
  }
  return p;
}

// Every root strictly inside the unit circle, by the Schur-Cohn reduction: the constant term
// smaller than the leading one, and the same for (lead * p(z) - constant * z^n p(1/z)) / z.
bool RootsInsideTheUnitCircle(Polynomial a) {
  while (a.size() > 1) {
    const std::size_t n = a.size() - 1;
    if (!(std::abs(a[0]) < std::abs(a[n]))) return false;
    Polynomial reduced(n);
    for (std::size_t k = 0; k < n; ++k) reduced[k] = a[n] * a[k + 1] - a[0] * a[n - 1 - k];
    a = reduced;
  }
  return true;
}

// The smallest step at which a root of the step polynomial reaches modulus 1.
double PolynomialBoundary(const std::vector<double>& b) {
  double stable = 0;
  double step = 1e-3;
  while (RootsInsideTheUnitCircle(StepPolynomial(b, step))) {
    stable = step;
    step *= 1.25;
  }
  for (int i = 0; i < 60; ++i) {
    const double middle = (stable + step) / 2;
    (RootsInsideTheUnitCircle(StepPolynomial(b, middle)) ? stable : step) = middle;
  }
  return (stable + step) / 2;
}

// The docs' closed forms: 2 b0/b1 for b0 s + b1; for b0 s^2 + b1 s + b2 with p = b1/b0 and
// q = b2/b0, 4p / (2q + p^2 + sqrt(4q^2 + p^4)).
double ClosedFormBoundary(const std::vector<double>& b) {
  if (b.size() == 2) return 2 * b[0] / b[1];
  const double p = b[1] / b[0];
  const double q = b[2] / b[0];
  return 4 * p / (2 * q + p * p + std::sqrt(4 * q * q + p * p * p * p));
}

// The accurate run's impulse response with step h does not die away: its largest magnitude over
// the last quarter of the run exceeds that over the second quarter, or it overflowed (error 6).
bool Grows(const std::vector<double>& denominator, double h) {
  std::vector<double> numerator(denominator.size(), 0.0);
  numerator.back() = 1;
  const SolvedRun run = testing::Solve(Problem{1, numerator, denominator}, 1000 * h, true);
  if (run.status != 0) {
    EXPECT_NE(run.err.find("Error 6 "), std::string::npos) << run.err;
    return true;
  }
  EXPECT_EQ(run.samples.size(), 1001U);
  const auto largest = [&](std::size_t from, std::size_t to) {
    double magnitude = 0;
    for (std::size_t k = from; k < to && k < run.samples.size(); ++k) {
      magnitude = std::max(magnitude, std::abs(run.samples[k].y));
    }
    return magnitude;
  };
  return largest(750, 1001) > largest(250, 500);
}

// The program's boundary, by bisection from 5 % either side of `expected` to 0.01 %; 0 when
// the runs do not grow above it and die away below it.
double RunsBoundary(const std::vector<double>& denominator, double expected) {
  double stable = 0.95 * expected;
  double growing = 1.05 * expected;
  if (Grows(denominator, stable) || !Grows(denominator, growing)) {
    ADD_FAILURE() << "the runs do not change from decaying to growing within 5 %";
    return 0;
  }
  while (growing - stable > 1e-4 * expected) {
    const double middle = (stable + growing) / 2;
    (Grows(denominator, middle) ? growing : stable) = middle;
  }
  return (stable + growing) / 2;
}

struct StabilityCase {
  const char* denominator_text;  // as the docs name it
  std::vector<double> denominator;
};

const StabilityCase kCases[] = {
    {"s + 1", {1, 1}},
    {"s + 5", {1, 5}},
    {"2 s + 1", {2, 1}},
    {"s^2 + 0.2 s + 1", {1, 0.2, 1}},
    {"s^2 + 0.4 s + 1", {1, 0.4, 1}},
    {"s^2 + 2 s + 4", {1, 2, 4}},
    {"s^2 + 1.4 s + 1", {1, 1.4, 1}},
    {"(s + 1)(s + 2)", {1, 3, 2}},
    {"(s + 1)^2", {1, 2, 1}},
    {"(s + 1)(s + 10)", {1, 11, 10}},
    {"(s + 1)^3", {1, 3, 3, 1}},
    {"(s + 1)(s + 2)(s + 3)", {1, 6, 11, 6}},
    {"(s + 1)(s^2 + 0.4 s + 1)", {1, 1.4, 1.4, 1}},
    {"s^3 + 2 s^2 + 2 s + 1", {1, 2, 2, 1}},
    {"(s + 1)^4", {1, 4, 6, 4, 1}},
};

// The docs' row of a case: the rule's boundary, the runs' and the time limits below which the
// fast (100 steps) and the accurate (1000 steps) solution stay stable.
std::string MarkdownRow(const char* denominator, double rule, double runs) {
  return std::string("| ") + denominator + " | " + Figure(rule, 3) + " | " + Figure(runs, 3) +
         " | " + Figure(100 * rule, 3) + " | " + Figure(1000 * rule, 3) + " |";
}
std::string ManualRow(const char* denominator, double rule) {
  return std::string(denominator) + " " + Figure(rule, 3) + " " + Figure(100 * rule, 3) + " " +
         Figure(1000 * rule, 3);
}

TEST(Stability, BoundaryIsWhereTheRunsStopDecaying) {
  std::vector<std::string> documents;
  for (const std::string& path : testing::UserDocuments()) documents.push_back(ReadFile(path));
  const std::vector<std::string> manual = testing::ManualLinesAsRead();
  for (const StabilityCase& c : kCases) {
    SCOPED_TRACE(c.denominator_text);
    const double polynomial = PolynomialBoundary(c.denominator);
    const bool closed_form = c.denominator.size() <= 3;
    const double rule = closed_form ? ClosedFormBoundary(c.denominator) : polynomial;
    // The closed form is the polynomial's boundary, worked out.
    if (closed_form) {
      EXPECT_NEAR(polynomial, rule, 1e-9 * rule);
    }

    const double runs = RunsBoundary(c.denominator, rule);
    EXPECT_NEAR(runs, rule, 0.02 * rule);

    const std::string row = MarkdownRow(c.denominator_text, rule, runs);
    for (std::size_t d = 0; d < documents.size(); ++d) {
      EXPECT_NE(documents[d].find("\n" + row + "\n"), std::string::npos)
          << testing::UserDocuments()[d] << " lacks the stability row\n"
          << row;
    }
    const std::string line = ManualRow(c.denominator_text, rule);
    EXPECT_TRUE(std::ranges::find(manual, line) != manual.end())
        << "the manual page lacks the line\n"
        << line;
  }
}

// Without damping the rule gives no stable step: the oscillation grows at every step.
TEST(Stability, UndampedOscillatorGrowsAtAnyStep) {
  EXPECT_EQ(ClosedFormBoundary({1, 0, 1}), 0);
  for (const double h : {0.05, 0.1, 0.5}) {
    SCOPED_TRACE(h);
    EXPECT_FALSE(RootsInsideTheUnitCircle(StepPolynomial({1, 0, 1}, h)));
    EXPECT_TRUE(Grows({1, 0, 1}, h));
  }
}

// The stability layer's boundary, which the notes tell, for denominators the docs' table lacks:
// where the runs stop decaying, to 0.5 %.
TEST(Stability, JudgedBoundaryIsWhereTheRunsStopDecaying) {
  const StabilityCase cases[] = {
      {"s^4 + 2.6131 s^3 + 3.4142 s^2 + 2.6131 s + 1", {1, 2.6131, 3.4142, 2.6131, 1}},
      {"(s + 1)(s + 3)(s^2 + 0.5 s + 4)", {1, 4.5, 9, 17.5, 12}},
      {"(s^2 + 0.04 s + 1)(s + 2)", {1, 2.04, 1.08, 2}},
      {"(s + 1)(s + 10)(s + 100)", {1, 111, 1110, 1000}},
      {"(s + 1)^6", {1, 6, 15, 20, 15, 6, 1}},
  };
  for (const StabilityCase& c : cases) {
    SCOPED_TRACE(c.denominator_text);
    const std::vector<float> b(c.denominator.begin(), c.denominator.end());
    ASSERT_EQ(JudgeSystem(b), SystemVerdict::kStable);
    const double judged = static_cast<double>(static_cast<long double>(JudgeStep(b, 1).boundary));
    EXPECT_NEAR(RunsBoundary(c.denominator, judged), judged, 0.005 * judged);
  }
}

}  // namespace
}  // namespace zorvant
