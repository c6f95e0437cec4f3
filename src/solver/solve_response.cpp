// After the first step a step is one pass (one_pass.h). Only its first fault could differ from
// the written order's: the pass forms the next step's feedback sum before this step's output sum
// is complete. So the opening of a step (T and EI) is checked as it is made, the pass records its
// faults aside, and a step whose pass raises one is run again from its feedback sum in the
// written order, which finds the first fault and stops there; the run goes on in that order.
#include "solver/solve_response.h"

#include <algorithm>
#include <utility>

#include "solver/excitation.h"
#include "solver/one_pass.h"
#include "solver/step_in_order.h"
#include "solver/stores.h"

namespace zorvant {

void SolveResponse(ProgramState& s, FaultRecord& fault) {
  SolveResponse(s, fault, nullptr, [] {});
}

void SolveResponse(ProgramState& s, FaultRecord& fault,
                   const std::function<void()>& between_steps) {
  SolveResponse(s, fault, nullptr, between_steps);
}

void SolveResponse(ProgramState& s, FaultRecord& fault, const Formula* input,
                   const std::function<void()>& between_steps) {
  const CheckedStores checked{fault};
  const int16_t nsteps = s.NSTEPS;  // the limit is taken once
  s.K = 0;
  if (s.K > nsteps) return;
  // The first step in the written order: it raises the faults of the kind code, of a zero B(0)
  // and of the impulse's 1 / DT, and it starts from whatever the two rows of X hold.
  StepInOrder(checked, s, input);
  ++s.K;
  const InputKind kind = InputKindOf(checked, s);  // the kind code the first step worked out
  const PassConstants constants = PassConstantsOf(s);

  // Both rows hold the states at the start of the step. The pass reads them from `start` and
  // stores the new ones in `next`, so a step that raises a fault can be run again from its
  // start; the two rows then trade places for the next step.
  float* start = &s.X[XIndex(s, 0, 0)];
  float* next = &s.X[XIndex(s, 1, 0)];
  const int n = s.N;
  FaultRecord aside;
  const StoresAside stores_aside{{aside}};
  float sum = FeedbackSum(stores_aside, constants.b, start, n, 0);

  for (; s.K <= nsteps && aside.PendingFault == 0; ++s.K) {
    try {
      between_steps();
      StartStep(checked, s);
      ExciteWith(checked, kind, s, input);
    } catch (...) {
      std::copy(start, start + n + 1, next);  // the rows as the written order leaves them
      throw;
    }

    const PassResult pass = OnePass(stores_aside, constants, s.EI, sum, start, next);
    if (aside.PendingFault != 0) [[unlikely]] {
      // Both rows back to the start of the step, where the written order expects them.
      std::copy(start, start + n + 1, next);
      StepInOrderFromFeedback(checked, s);
      continue;  // the fault may lie in the next step's feedback sum: that step goes in order too
    }
    s.SUM = sum;
    s.Y[static_cast<std::size_t>(s.K)] = pass.sample;
    RecordExtremes(checked, s);
    sum = pass.next_sum;
    std::swap(start, next);
  }

  // At the end both rows hold the last states (after a replay they already do).
  std::copy(start, start + n + 1, next);
  for (; s.K <= nsteps; ++s.K) {
    between_steps();
    StepInOrder(checked, s, input);
  }
}

}  // namespace zorvant
