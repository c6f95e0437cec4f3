// After the first step a step is one pass over J: each new state is stored, added to the output
// sum and to the next step's feedback sum at once, instead of three passes one after the other.
// Each sum still runs over J in the same order with the same roundings, so every value is the
// one the written order (step_in_order.h) gives. Only the first fault could differ: the pass forms
// the next step's feedback sum before this step's output sum is complete. So the opening of a step
// (T and EI) is checked as it is made, the pass records its faults aside, and a step whose pass
// raises one is run again from its feedback sum in the written order, which finds the first fault
// and stops there; the run goes on in that order.
#include "solver/solve_response.h"

#include <algorithm>
#include <utility>

#include "solver/excitation.h"
#include "solver/step_in_order.h"

namespace zorvant {

namespace {

// The feedback sum over the states, in the order and with the roundings of the written order.
float FeedbackSum(const float* b, const float* states, int n, FaultRecord& fault) {
  float sum = 0;
  for (int j = 1; j <= n; ++j) {
    sum = StoreSingle(fault, static_cast<Extended>(b[j]) * states[j] + sum);
  }
  return sum;
}

}  // namespace

void SolveResponse(ProgramState& s, FaultRecord& fault) {
  SolveResponse(s, fault, [] {});
}

void SolveResponse(ProgramState& s, FaultRecord& fault,
                   const std::function<void()>& between_steps) {
  const int16_t nsteps = s.NSTEPS;  // the limit is taken once
  s.K = 0;
  if (s.K > nsteps) return;
  // The first step in the written order: it raises the faults of the kind code, of a zero B(0)
  // and of the impulse's 1 / DT, and it starts from whatever the two rows of X hold.
  StartStep(s, fault);
  const Signal signal = SignalOf(s, fault);
  ExciteWith(signal, s, fault);
  StepInOrderFromFeedback(s, fault);
  ++s.K;

  const int n = s.N;
  const float* const a = s.A.data();
  const float* const b = s.B.data();
  const float dt = s.DT;
  // B(0) is not zero: the first step divided by it.
  const Extended reciprocal = Extended{1} / static_cast<Extended>(b[0]);
  // ((x + y) * 0.5) * DT: the halving is exact, and so is 0.5 * DT (values from singles lie far
  // inside the extended range), so one rounding of the same exact product gives the same value.
  const Extended half_dt = Extended(0.5) * dt;

  // Both rows hold the states at the start of the step. The pass reads them from `start` and
  // stores the new ones in `next`, so a step that raises a fault can be run again from its
  // start; the two rows then trade places for the next step.
  float* start = &s.X[XIndex(s, 0, 0)];
  float* next = &s.X[XIndex(s, 1, 0)];
  FaultRecord aside;
  float sum = FeedbackSum(b, start, n, aside);

  for (; s.K <= nsteps && aside.pending == 0; ++s.K) {
    try {
      between_steps();
      StartStep(s, fault);
      ExciteWith(signal, s, fault);
    } catch (...) {
      std::copy(start, start + n + 1, next);  // the rows as the written order leaves them
      throw;
    }

    float upper = StoreSingle(aside, (static_cast<Extended>(s.EI) - sum) * reciprocal);
    next[0] = upper;
    float sample = 0;
    sample = StoreSingle(aside, static_cast<Extended>(upper) * a[0] + sample);
    float next_sum = 0;
    float upper_before = start[0];
    for (int j = 1; j <= n; ++j) {
      const float before = start[j];
      const float state =
          StoreSingle(aside, (static_cast<Extended>(upper_before) + upper) * half_dt + before);
      next[j] = state;
      sample = StoreSingle(aside, static_cast<Extended>(state) * a[j] + sample);
      next_sum = StoreSingle(aside, static_cast<Extended>(b[j]) * state + next_sum);
      upper_before = before;
      upper = state;
    }

    if (aside.pending != 0) [[unlikely]] {
      // Both rows back to the start of the step, where the written order expects them.
      std::copy(start, start + n + 1, next);
      StepInOrderFromFeedback(s, fault);
      continue;  // the fault may lie in the next step's feedback sum: that step goes in order too
    }
    s.SUM = sum;
    s.Y[static_cast<std::size_t>(s.K)] = sample;
    RecordExtremes(s, fault);
    sum = next_sum;
    std::swap(start, next);
  }

  // At the end both rows hold the last states (after a replay they already do).
  std::copy(start, start + n + 1, next);
  for (; s.K <= nsteps; ++s.K) {
    between_steps();
    StepInOrder(signal, s, fault);
  }
}

}  // namespace zorvant
