// The solve worked in the integer model of the arithmetic (extended_model.h), statement by
// statement with the grouping given for the step: what every value must be, bit for bit, when
// the roundings are the ones the program promises. It knows no faults; it runs only steps that
// the program completed, and throws where it meets a value it does not model.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "extended_model.h"
#include "solve_outcome.h"
#include "solver/fcn.h"
#include "state/program_state.h"

namespace zorvant::testing {

struct Extremes {
  float ymax, tymax, ymin, tymin;
  bool operator==(const Extremes&) const = default;
};

inline Extremes ExtremesOf(const ProgramState& s) {
  return {s.YMAX, s.TYMAX, s.YMIN, s.TYMIN};
}

inline void PrintTo(const Extremes& e, std::ostream* os) {
  *os << "max " << e.ymax << " at " << e.tymax << ", min " << e.ymin << " at " << e.tymin;
}

struct ModelRun {
  std::vector<float> samples;  // Y(0..last)
  Extremes extremes{};
  std::vector<float> previous, current;  // X(0, J) and X(1, J) after the last step
  float t = 0, ei = 0, sum = 0;          // of the last step
};

// Steps K = 0..last from the rows of X and the extremes as they stand in `problem`.
inline ModelRun RunModel(const ProgramState& problem, int last) {
  const int n = problem.N;
  const std::vector<float>& a = problem.A;
  const std::vector<float>& b = problem.B;
  const float dt = problem.DT;
  const std::size_t count = static_cast<std::size_t>(n) + 1;
  ModelRun run;
  run.previous.assign(problem.X.begin(), problem.X.begin() + static_cast<std::ptrdiff_t>(count));
  run.current.assign(problem.X.begin() + static_cast<std::ptrdiff_t>(count), problem.X.end());
  run.extremes = ExtremesOf(problem);
  run.t = problem.T;
  run.ei = problem.EI;
  run.sum = problem.SUM;
  const auto at = [](std::vector<float>& v, int j) -> float& {
    return v[static_cast<std::size_t>(j)];
  };
  const double kind = std::nearbyint(static_cast<double>(problem.KIND));
  const Extended half = FromFloat(0.5F);

  for (int k = 0; k <= last; ++k) {
    const float t = ToFloat(Multiply(FromFloat(static_cast<float>(k)), FromFloat(dt)));
    float ei = 0;
    if (kind == 2) {
      ei = 1;
    } else if (kind == 3) {
      ei = ToFloat(Multiply(FromFloat(t), FromFloat(problem.M)));
    } else if (kind == 4) {
      ei = static_cast<float>(FCN(t));
    } else if (k < 1) {
      ei = ToFloat(Reciprocal(FromFloat(dt)));
    }

    float sum = 0;
    for (int j = 1; j <= n; ++j) {
      sum = ToFloat(Add(Multiply(FromFloat(b[j]), FromFloat(at(run.current, j))), FromFloat(sum)));
    }
    // 1 / B(0) of an infinite B(0) is 0.
    const Extended reciprocal = std::isinf(b[0]) ? Extended{} : Reciprocal(FromFloat(b[0]));
    at(run.current, 0) = ToFloat(Multiply(Subtract(FromFloat(ei), FromFloat(sum)), reciprocal));
    for (int j = 1; j <= n; ++j) {
      const Extended both =
          Add(FromFloat(at(run.previous, j - 1)), FromFloat(at(run.current, j - 1)));
      at(run.current, j) = ToFloat(
          Add(Multiply(Multiply(both, half), FromFloat(dt)), FromFloat(at(run.previous, j))));
      at(run.previous, j - 1) = at(run.current, j - 1);
    }
    at(run.previous, n) = at(run.current, n);

    float y = 0;
    for (int j = 0; j <= n; ++j) {
      y = ToFloat(Add(Multiply(FromFloat(at(run.current, j)), FromFloat(a[j])), FromFloat(y)));
    }
    run.samples.push_back(y);
    Extremes& e = run.extremes;
    if (e.ymax < y) e = {y, t, e.ymin, e.tymin};
    if (e.ymin > y) e = {e.ymax, e.tymax, y, t};
    run.t = t;
    run.ei = ei;
    run.sum = sum;
  }
  return run;
}

// A whole run of `problem`, K = 0..NSTEPS.
inline ModelRun RunModel(const ProgramState& problem) {
  return RunModel(problem, problem.NSTEPS);
}

// Empty when a solve of `problem` agrees with the model over the steps it completed, Y(0..K-1):
// every sample, the extremes, and the samples after them untouched; when no fault stopped it,
// also the states and the T, EI and SUM of its last step. Values compare as numbers (the model
// keeps no sign of zero).
inline std::string ModelDifference(const SolveOutcome& got, const ProgramState& problem) {
  const ProgramState& g = got.state;
  const int last = g.K - 1;
  ModelRun model;
  try {
    model = RunModel(problem, last);
  } catch (const std::exception& e) {
    return std::string("the model cannot follow the solve: ") + e.what();
  }
  // Equal values, or the same bits where the solve did not write (a NaN it never read).
  const auto same = [](float x, float y) {
    return x == y || std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
  };
  const auto value = [](const std::string& name, float x, float y) {
    return name + " = " + std::to_string(x) + " instead of " + std::to_string(y);
  };
  for (std::size_t k = 0; k < g.Y.size(); ++k) {
    const float want = static_cast<int>(k) <= last ? model.samples[k] : problem.Y[k];
    if (!same(g.Y[k], want)) return value("Y(" + std::to_string(k) + ")", g.Y[k], want);
  }
  if (!(ExtremesOf(g) == model.extremes)) return "the extremes differ from the model's";
  if (got.stopped) return {};
  const std::size_t count = model.previous.size();
  for (std::size_t j = 0; j < count; ++j) {
    if (!same(g.X[j], model.previous[j]))
      return value("X(0, " + std::to_string(j) + ")", g.X[j], model.previous[j]);
    if (!same(g.X[count + j], model.current[j])) {
      return value("X(1, " + std::to_string(j) + ")", g.X[count + j], model.current[j]);
    }
  }
  if (!same(g.T, model.t)) return value("T", g.T, model.t);
  if (!same(g.EI, model.ei)) return value("EI", g.EI, model.ei);
  if (!same(g.SUM, model.sum)) return value("SUM", g.SUM, model.sum);
  return {};
}

}  // namespace zorvant::testing
