// The cost of the fault checks in the solve: SolveResponse beside the same loop without them.
//
// All run an accurate solution (1000 steps) of the step response of s^(N-1) (s + 1): a lag
// ahead of a chain of integrators, whose states stay bounded over the run. Figures are
// nanoseconds per state per step; BM_SolveSideBySide prints the ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "dialogue/driver.h"
#include "lag_then_integrators.h"
#include "screen/keys.h"
#include "solver/excitation.h"
#include "solver/one_pass.h"
#include "solver/solve_response.h"
#include "solver/step_in_order.h"
#include "solver/stores.h"
#include "terminal/key_source.h"

namespace zorvant {
namespace {

using bench::LagThenIntegrators;

// The floor: the written order with the same arithmetic and the same stores, and no check at
// all.
void SolveResponseUnchecked(ProgramState& s) {
  const PlainStores plain;
  const int16_t nsteps = s.NSTEPS;
  for (s.K = 0; s.K <= nsteps; ++s.K) StepInOrder(plain, s, nullptr);
}

// The one pass of SolveResponse with no check at all and the kind worked out once: the floor of
// the one-pass form, beside which the checked solve shows what its fault detection and its
// readiness to replay a step cost when no fault occurs.
void SolveOnePassUnchecked(ProgramState& s) {
  const PlainStores plain;
  const int16_t nsteps = s.NSTEPS;
  const PassConstants constants = PassConstantsOf(s);
  const InputKind kind = InputKindOf(plain, s);
  float* start = &s.X[XIndex(s, 0, 0)];
  float* next = &s.X[XIndex(s, 1, 0)];
  float sum = FeedbackSum(plain, constants.b, start, s.N, 0);
  for (s.K = 0; s.K <= nsteps; ++s.K) {
    StartStep(plain, s);
    ExciteWith(plain, kind, s, nullptr);
    const PassResult pass = OnePass(plain, constants, s.EI, sum, start, next);
    s.SUM = sum;
    s.Y[static_cast<std::size_t>(s.K)] = pass.sample;
    RecordExtremes(plain, s);
    sum = pass.next_sum;
    std::swap(start, next);
  }
  std::copy(start, start + s.N + 1, next);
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

// The solve as the dialogue runs it: the program's key source hears of every step boundary and
// looks at the notices there.
void SolveChecked(ProgramState& s) {
  static KeySource* const keys = [] {
    static StreamKeySource program_keys(STDIN_FILENO, KeyDecoder::Source::kPipe, AtEnd::kInputEnded,
                                        nullptr);
    KeySource* source = &program_keys;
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
