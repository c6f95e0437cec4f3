// The cost of the fault checks in the solve: SolveResponse beside the same loop without them.
//
// All run an accurate solution (1000 steps) of the step response of s^(N-1) (s + 1): a lag
// ahead of a chain of integrators, whose states stay bounded over the run. Figures are
// nanoseconds per state per step; BM_SolveSideBySide prints the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "console/keys.h"
#include "dialogue/driver.h"
#include "extended/extended.h"
#include "lag_then_integrators.h"
#include "solver/fcn.h"
#include "solver/solve_response.h"

namespace zorvant {
namespace {

using bench::LagThenIntegrators;

// A key source that keeps the default step-boundary hook.
class NoKeys : public KeySource {
 public:
  Key NextKey() override { return kEndOfInputKey; }
};

// The extremes with the times first reached, as the solve keeps them, unchecked.
void TrackExtremes(ProgramState& s, float y) {
  if (s.YMAX < y) {
    s.YMAX = y;
    s.TYMAX = s.T;
  }
  if (s.YMIN > y) {
    s.YMIN = y;
    s.TYMIN = s.T;
  }
}

// The floor: the same steps, the same arithmetic and the same stores, with no check at all.
void ExcitationUnchecked(ProgramState& s) {
  switch (static_cast<int16_t>(std::nearbyint(static_cast<long double>(s.KIND)))) {
    case 2:
      s.EI = 1;
      return;
    case 3:
      s.EI = static_cast<float>(static_cast<long double>(s.T) * s.M);
      return;
    case 4:
      s.EI = static_cast<float>(FCN(s.T));
      return;
    default:
      if (s.K < 1) s.EI = static_cast<float>(1 / static_cast<long double>(s.DT));
      if (s.K >= 1) s.EI = 0;
      return;
  }
}

void SolveResponseUnchecked(ProgramState& s) {
  const int n = s.N;
  float* const previous = &s.X[XIndex(s, 0, 0)];
  float* const current = &s.X[XIndex(s, 1, 0)];
  const float* const a = s.A.data();
  const float* const b = s.B.data();
  const float dt = s.DT;
  const int16_t nsteps = s.NSTEPS;

  for (s.K = 0; s.K <= nsteps; ++s.K) {
    s.T = static_cast<float>(static_cast<long double>(s.K) * dt);
    s.SUM = 0;
    ExcitationUnchecked(s);

    float sum = s.SUM;
    for (int j = 1; j <= n; ++j) {
      sum = static_cast<float>(static_cast<long double>(b[j]) * current[j] + sum);
    }
    s.SUM = sum;

    const long double reciprocal = 1 / static_cast<long double>(b[0]);
    float upper = static_cast<float>((static_cast<long double>(s.EI) - s.SUM) * reciprocal);
    current[0] = upper;

    float upper_before = previous[0];
    for (int j = 1; j <= n; ++j) {
      const float before = previous[j];
      const float state = static_cast<float>(
          ((static_cast<long double>(upper_before) + upper) * 0.5L) * dt + before);
      current[j] = state;
      previous[j - 1] = upper;
      upper_before = before;
      upper = state;
    }
    previous[n] = upper;

    float& y = s.Y[static_cast<std::size_t>(s.K)];
    float sample = 0;
    for (int j = 0; j <= n; ++j) {
      sample = static_cast<float>(static_cast<long double>(current[j]) * a[j] + sample);
    }
    y = sample;
    TrackExtremes(s, y);
  }
}

// The one pass of SolveResponse with no check at all and the kind worked out once: the floor of
// the one-pass form, beside which the checked solve shows what its fault detection and its
// readiness to replay a step cost when no fault occurs.
void SolveOnePassUnchecked(ProgramState& s) {
  const int n = s.N;
  float* start = &s.X[XIndex(s, 0, 0)];
  float* next = &s.X[XIndex(s, 1, 0)];
  const float* const a = s.A.data();
  const float* const b = s.B.data();
  const float dt = s.DT;
  const int16_t nsteps = s.NSTEPS;
  const Extended reciprocal = Extended{1} / static_cast<Extended>(b[0]);
  const Extended half_dt = Extended(0.5) * dt;
  const auto kind = static_cast<int16_t>(std::nearbyint(static_cast<double>(s.KIND)));

  float sum = 0;
  for (int j = 1; j <= n; ++j)
    sum = static_cast<float>(static_cast<Extended>(b[j]) * start[j] + sum);
  for (s.K = 0; s.K <= nsteps; ++s.K) {
    s.T = static_cast<float>(StepTime(s.K, dt));
    s.SUM = 0;
    switch (kind) {
      case 2:
        s.EI = 1;
        break;
      case 3:
        s.EI = static_cast<float>(static_cast<Extended>(s.T) * s.M);
        break;
      case 4:
        s.EI = static_cast<float>(FCN(s.T));
        break;
      default:
        s.EI = s.K < 1 ? static_cast<float>(Extended{1} / static_cast<Extended>(s.DT)) : 0;
        break;
    }
    float upper = static_cast<float>((static_cast<Extended>(s.EI) - sum) * reciprocal);
    next[0] = upper;
    float sample = 0;
    sample = static_cast<float>(static_cast<Extended>(upper) * a[0] + sample);
    float next_sum = 0;
    float upper_before = start[0];
    for (int j = 1; j <= n; ++j) {
      const float before = start[j];
      const float state =
          static_cast<float>((static_cast<Extended>(upper_before) + upper) * half_dt + before);
      next[j] = state;
      sample = static_cast<float>(static_cast<Extended>(state) * a[j] + sample);
      next_sum = static_cast<float>(static_cast<Extended>(b[j]) * state + next_sum);
      upper_before = before;
      upper = state;
    }
    s.SUM = sum;
    s.Y[static_cast<std::size_t>(s.K)] = sample;
    TrackExtremes(s, sample);
    sum = next_sum;
    std::swap(start, next);
  }
  std::copy(start, start + n + 1, next);
}

// Times only the solve; the reset between solves is left out.
template <typename Solve>
void Run(benchmark::State& state, Solve solve) {
  const auto order = static_cast<int16_t>(state.range(0));
  ProgramState s = LagThenIntegrators(order);
  double total_ns = 0;
  for (auto _ : state) {
    ResetRun(s);
    const auto start = std::chrono::steady_clock::now();
    solve(s);
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(s.Y.data());
    benchmark::ClobberMemory();
    const std::chrono::duration<double> elapsed = stop - start;
    state.SetIterationTime(elapsed.count());
    total_ns += elapsed.count() * 1e9;
  }
  const double state_steps = static_cast<double>(order + 1) * (kAccurateSteps + 1) *
                             static_cast<double>(state.iterations());
  state.counters["ns_per_state_step"] = total_ns / state_steps;
}

// The solve as the dialogue runs it: the key source hears of every step boundary.
void SolveChecked(ProgramState& s) {
  static KeySource* const keys = [] {
    static NoKeys none;
    KeySource* source = &none;
    benchmark::DoNotOptimize(source);  // a key source the solve cannot see through
    return source;
  }();
  FaultRecord fault;
  SolveResponse(s, fault, [] { keys->AtStepBoundary(); });
}

void BM_SolveResponse(benchmark::State& state) {
  Run(state, SolveChecked);
}

void BM_SolveResponseFloor(benchmark::State& state) {
  Run(state, SolveResponseUnchecked);
}

template <typename Solve>
double TimedNanoseconds(ProgramState& s, Solve solve) {
  ResetRun(s);
  const auto start = std::chrono::steady_clock::now();
  solve(s);
  const auto stop = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(s.Y.data());
  benchmark::ClobberMemory();
  return std::chrono::duration<double, std::nano>(stop - start).count();
}

// The checked solve, the plain loop without checks and the one pass without checks, taking turns
// on the same system in one run, so that a load on the machine falls on all three alike.
// checked_to_plain is the figure the solver is held to; checked_to_one_pass is the cost of its
// fault detection and replay readiness when no fault occurs.
void BM_SolveSideBySide(benchmark::State& state) {
  const auto order = static_cast<int16_t>(state.range(0));
  ProgramState s = LagThenIntegrators(order);
  SolveChecked(s);  // from the zero states of a fresh problem
  const auto checked_samples = s.Y;
  ResetRun(s);
  SolveOnePassUnchecked(s);
  if (s.Y != checked_samples) state.SkipWithError("the one-pass floor computes other samples");
  double plain = 0;
  double checked = 0;
  double one_pass = 0;
  for (auto _ : state) {
    static_cast<void>(_);
    const double p = TimedNanoseconds(s, SolveResponseUnchecked);
    const double c = TimedNanoseconds(s, SolveChecked);
    const double o = TimedNanoseconds(s, SolveOnePassUnchecked);
    plain += p;
    checked += c;
    one_pass += o;
    state.SetIterationTime((p + c + o) * 1e-9);
  }
  const double state_steps = static_cast<double>(order + 1) * (kAccurateSteps + 1) *
                             static_cast<double>(state.iterations());
  state.counters["plain_ns"] = plain / state_steps;
  state.counters["checked_ns"] = checked / state_steps;
  state.counters["one_pass_ns"] = one_pass / state_steps;
  state.counters["checked_to_plain"] = checked / plain;
  state.counters["checked_to_one_pass"] = checked / one_pass;
}

BENCHMARK(BM_SolveSideBySide)
    ->Arg(2)
    ->Arg(64)
    ->Arg(8190)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveResponse)
    ->Arg(2)
    ->Arg(64)
    ->Arg(8190)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveResponseFloor)
    ->Arg(2)
    ->Arg(64)
    ->Arg(8190)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvant
