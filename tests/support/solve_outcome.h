// How a solve ended and everything it left in the state, and the first way two such ends differ:
// the check that the solver's one-pass form matches its written order (solver/step_in_order.h)
// bit for bit.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "solver/step_in_order.h"
#include "solver/stores.h"
#include "state/fault.h"
#include "state/program_state.h"
#include "stop_raised.h"

namespace zorvant::testing {

struct SolveOutcome {
  bool stopped = false;
  int16_t number = 0;
  int16_t location = 0;
  ProgramState state;
};

// The whole run in the program's own written order: StepInOrder for K = 0..NSTEPS, the limit
// taken once. The reference every other form of the solve is held to.
inline void SolveInWrittenOrder(ProgramState& s, FaultRecord& fault) {
  const CheckedStores checked{fault};
  const int16_t nsteps = s.NSTEPS;
  for (s.K = 0; s.K <= nsteps; ++s.K) StepInOrder(checked, s, nullptr);
}

template <typename Solve>
SolveOutcome RunSolve(Solve solve, ProgramState s) {
  SolveOutcome outcome;
  FaultRecord fault;
  if (const std::optional<ErrorStopUnwind> stop = StopRaisedBy([&] { solve(s, fault); })) {
    outcome = {true, stop->number, stop->location, {}};
  }
  outcome.state = std::move(s);
  return outcome;
}

// Empty when the two ends are the same: the stop, its number and location, and the bits of every
// real the solve writes (0 and -0 differ).
inline std::string FirstDifference(const SolveOutcome& got, const SolveOutcome& want) {
  const auto stop = [](const SolveOutcome& o) {
    return o.stopped ? "error " + std::to_string(o.number) + " at " + std::to_string(o.location)
                     : std::string("no stop");
  };
  if (got.stopped != want.stopped || got.number != want.number || got.location != want.location) {
    return stop(got) + " instead of " + stop(want);
  }
  const ProgramState& g = got.state;
  const ProgramState& w = want.state;
  if (g.K != w.K) return "K = " + std::to_string(g.K) + " instead of " + std::to_string(w.K);
  const auto differs = [](float x, float y) {
    return std::bit_cast<uint32_t>(x) != std::bit_cast<uint32_t>(y);
  };
  const auto value = [](const char* name, float x, float y) {
    return std::string(name) + " = " + std::to_string(x) + " instead of " + std::to_string(y);
  };
  const struct {
    const char* name;
    float got, want;
  } scalars[] = {{"T", g.T, w.T},
                 {"EI", g.EI, w.EI},
                 {"SUM", g.SUM, w.SUM},
                 {"YMAX", g.YMAX, w.YMAX},
                 {"TYMAX", g.TYMAX, w.TYMAX},
                 {"YMIN", g.YMIN, w.YMIN},
                 {"TYMIN", g.TYMIN, w.TYMIN}};
  for (const auto& scalar : scalars) {
    if (differs(scalar.got, scalar.want)) return value(scalar.name, scalar.got, scalar.want);
  }
  for (std::size_t k = 0; k < g.Y.size(); ++k) {
    if (differs(g.Y[k], w.Y[k])) {
      return value(("Y(" + std::to_string(k) + ")").c_str(), g.Y[k], w.Y[k]);
    }
  }
  for (std::size_t i = 0; i < g.X.size(); ++i) {
    if (differs(g.X[i], w.X[i])) {
      return value(("X[" + std::to_string(i) + "]").c_str(), g.X[i], w.X[i]);
    }
  }
  return {};
}

}  // namespace zorvant::testing
