// The cost of the fault checks in the solve: SolveResponse beside the same loop without them.
//
// Both run an accurate solution (1000 steps) of the step response of s^(N-1) (s + 1): a lag
// ahead of a chain of integrators, whose states stay bounded over the run. Figures are
// nanoseconds per state per step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "dialogue/driver.h"
#include "solver/fcn.h"
#include "solver/solve_response.h"

namespace zorvant {
namespace {

constexpr int16_t kAccurateSteps = 1000;
constexpr float kTimeLimit = 10;

ProgramState LagThenIntegrators(int16_t order) {
  ProgramState s;
  s.KIND = 2;
  s.N = order;
  const std::size_t count = static_cast<std::size_t>(order) + 1;
  s.X.assign(2 * count, 0.0F);
  s.A.assign(count, 1.0F);
  s.B.assign(count, 0.0F);
  s.B[0] = 1;
  if (order >= 1) s.B[1] = 1;
  s.TLIMIT = kTimeLimit;
  s.NSTEPS = kAccurateSteps;
  s.DT = static_cast<float>(static_cast<long double>(s.TLIMIT) / s.NSTEPS);
  return s;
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

    if (s.YMAX < y) {
      s.YMAX = y;
      s.TYMAX = s.T;
    }
    if (s.YMIN > y) {
      s.YMIN = y;
      s.TYMIN = s.T;
    }
  }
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

void BM_SolveResponse(benchmark::State& state) {
  Run(state, [](ProgramState& s) {
    FaultRecord fault;
    SolveResponse(s, fault);
  });
}

void BM_SolveResponseFloor(benchmark::State& state) {
  Run(state, SolveResponseUnchecked);
}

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
