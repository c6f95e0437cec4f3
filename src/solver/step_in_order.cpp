#include "solver/step_in_order.h"

#include "solver/solve_locations.h"

namespace zorvant {

void StepInOrder(Signal signal, ProgramState& s, FaultRecord& fault) {
  StartStep(s, fault);
  ExciteWith(signal, s, fault);
  StepInOrderFromFeedback(s, fault);
}

void StartStep(ProgramState& s, FaultRecord& fault) {
  // Afresh from K, never accumulated.
  s.T = StoreSingle(fault, StepTime(s.K, s.DT));
  FaultCheck(fault, kStoreTime);
  s.SUM = 0;
  FaultCheck(fault, kClearSum);
}

void StepInOrderFromFeedback(ProgramState& s, FaultRecord& fault) {
  const int n = s.N;
  float* const previous = &s.X[XIndex(s, 0, 0)];  // X(0, J)
  float* const current = &s.X[XIndex(s, 1, 0)];   // X(1, J)
  const float* const a = s.A.data();
  const float* const b = s.B.data();
  const float dt = s.DT;

  // Row 1 still holds the previous step here: the feedback lags one step.
  float sum = s.SUM;
  for (int j = 1; j <= n; ++j) {
    sum = StoreSingle(fault, static_cast<Extended>(b[j]) * current[j] + sum);
    FaultCheck(fault, kStoreSum);
  }
  s.SUM = sum;

  // A multiplication by the reciprocal, formed in the extended format; it rounds differently
  // from a division by B(0).
  const Extended reciprocal = CheckedDivide(fault, Extended{1}, static_cast<Extended>(b[0]));
  float upper = StoreSingle(fault, (static_cast<Extended>(s.EI) - s.SUM) * reciprocal);
  current[0] = upper;
  FaultCheck(fault, kStoreHighest);

  // Down the chain of derivatives; the previous copy of state J - 1 is brought up to date
  // only after its use.
  float upper_before = previous[0];
  for (int j = 1; j <= n; ++j) {
    const float before = previous[j];
    const float state = StoreSingle(
        fault, ((static_cast<Extended>(upper_before) + upper) * Extended(0.5)) * dt + before);
    current[j] = state;
    FaultCheck(fault, kStoreState);
    previous[j - 1] = upper;
    FaultCheck(fault, kStorePrevious);
    upper_before = before;
    upper = state;
  }
  previous[n] = upper;
  FaultCheck(fault, kStoreLastPrevious);

  float sample = 0;
  FaultCheck(fault, kClearSample);
  for (int j = 0; j <= n; ++j) {
    sample = StoreSingle(fault, static_cast<Extended>(current[j]) * a[j] + sample);
    FaultCheck(fault, kStoreSample);
  }
  s.Y[static_cast<std::size_t>(s.K)] = sample;
  RecordExtremes(s, fault);
}

void RecordExtremes(ProgramState& s, FaultRecord& fault) {
  const float y = s.Y[static_cast<std::size_t>(s.K)];
  const bool above = s.YMAX < y;
  FaultCheck(fault, kCompareMax);
  if (above) {
    s.YMAX = y;
    FaultCheck(fault, kStoreMax);
    s.TYMAX = s.T;
    FaultCheck(fault, kStoreMaxTime);
  }
  const bool below = s.YMIN > y;
  FaultCheck(fault, kCompareMin);
  if (below) {
    s.YMIN = y;
    FaultCheck(fault, kStoreMin);
    s.TYMIN = s.T;
    FaultCheck(fault, kStoreMinTime);
  }
}

}  // namespace zorvant
