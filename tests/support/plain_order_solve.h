// The solve in its written order, every statement checked as it is made: the reference that the
// solver's one-pass form is compared against, bit for bit and fault for fault.
#pragma once

#include <cstddef>
#include <cstdint>

#include "solver/excitation.h"
#include "solver/solve_locations.h"
#include "state/fault.h"
#include "state/program_state.h"

namespace zorvant::testing {

// Runs steps K = 0 to NSTEPS inclusive, so Y needs NSTEPS + 1 places, and starts from the X, YMAX
// and YMIN left in `s`, which it does not reset. Each FaultCheck directly follows its statement
// and names that statement's location; moving one would charge a fault to the wrong place.
inline void SolveResponseInPlainOrder(ProgramState& s, FaultRecord& fault) {
  const int n = s.N;
  float* const previous = &s.X[XIndex(s, 0, 0)];  // X(0, J)
  float* const current = &s.X[XIndex(s, 1, 0)];   // X(1, J)
  const float* const a = s.A.data();
  const float* const b = s.B.data();
  const float dt = s.DT;
  const int16_t nsteps = s.NSTEPS;

  for (s.K = 0; s.K <= nsteps; ++s.K) {
    s.T = StoreSingle(fault, StepTime(s.K, dt));
    FaultCheck(fault, kStoreTime);
    s.SUM = 0;
    FaultCheck(fault, kClearSum);
    Excitation(s, fault);

    float sum = s.SUM;
    for (int j = 1; j <= n; ++j) {
      sum = StoreSingle(fault, static_cast<Extended>(b[j]) * current[j] + sum);
      FaultCheck(fault, kStoreSum);
    }
    s.SUM = sum;

    // A product with the rounded reciprocal can differ in the last bit from a direct division, so
    // keep the two operations.
    const Extended reciprocal = CheckedDivide(fault, Extended{1}, static_cast<Extended>(b[0]));
    float upper = StoreSingle(fault, (static_cast<Extended>(s.EI) - s.SUM) * reciprocal);
    current[0] = upper;
    FaultCheck(fault, kStoreHighest);

    // Trapezoid rule: with dt = 2, upper_before = 1, upper = 3 and before = 5 the new state is (1
    // + 3) * 0.5 * 2 + 5 = 9. The loop overwrites previous[j - 1], so old values live on in
    // upper_before.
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

    float& y = s.Y[static_cast<std::size_t>(s.K)];
    float sample = 0;
    FaultCheck(fault, kClearSample);
    for (int j = 0; j <= n; ++j) {
      sample = StoreSingle(fault, static_cast<Extended>(current[j]) * a[j] + sample);
      FaultCheck(fault, kStoreSample);
    }
    y = sample;

    // Strict, so of equal peaks the first keeps its time.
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
}

}  // namespace zorvant::testing
