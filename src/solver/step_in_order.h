// One step of the solve in its written order: the first step of every run, and the replay of a
// step whose one-pass form raised a fault.
//
// The written order is the step's statements one after the other, each store rounded to single
// and checked as it is made, so that a fault stops the run right after the statement that raised
// it:
//   T = K * DT; SUM = 0; EI by the input kind;
//   SUM = B(J) * X(1, J) + SUM for J = 1..N (row 1 still holds the previous step's states);
//   X(1, 0) = (EI - SUM) * (1 / B(0));
//   for J = 1..N: X(1, J) = ((X(0, J-1) + X(1, J-1)) * 0.5) * DT + X(0, J),
//                 then X(0, J-1) = X(1, J-1);
//   X(0, N) = X(1, N);
//   Y(K) = X(1, J) * A(J) + Y(K) for J = 0..N, from 0; then the maximum, then the minimum.
// Any other form of the solve must give the values and the first fault (number and location)
// of this one. Written once on a store policy (stores.h): the program checks every store, the
// benchmarks' floor none.
#pragma once

#include <cstddef>

#include "solver/excitation.h"
#include "solver/solve_locations.h"
#include "solver/step_arithmetic.h"
#include "state/program_state.h"

namespace zorvant {

// The start of step K, before its excitation: T = K * DT, afresh from K and never accumulated,
// and SUM = 0.
template <typename Stores>
void StartStep(const Stores& stores, ProgramState& s) {
  s.T = stores.Single(StepTime(s.K, s.DT));
  stores.Check(kStoreTime);
  s.SUM = 0;
  stores.Check(kClearSum);
}

// `sum` plus the feedback terms of states 1..N, in that order.
template <typename Stores>
float FeedbackSum(const Stores& stores, const float* b, const float* states, int n, float sum) {
  for (int j = 1; j <= n; ++j) {
    sum = FeedbackTerm(stores, b[j], states[j], sum);
    stores.Check(kStoreSum);
  }
  return sum;
}

// Compares Y(K) with the extremes, the maximum first; strict, so the first time reached stays.
template <typename Stores>
void RecordExtremes(const Stores& stores, ProgramState& s) {
  const float y = s.Y[static_cast<std::size_t>(s.K)];
  const bool above = s.YMAX < y;
  stores.Check(kCompareMax);
  if (above) {
    s.YMAX = y;
    stores.Check(kStoreMax);
    s.TYMAX = s.T;
    stores.Check(kStoreMaxTime);
  }
  const bool below = s.YMIN > y;
  stores.Check(kCompareMin);
  if (below) {
    s.YMIN = y;
    stores.Check(kStoreMin);
    s.TYMIN = s.T;
    stores.Check(kStoreMinTime);
  }
}

// The rest of step K once T and EI are stored: the feedback sum over row 1 of X, the highest
// derivative, the states down the chain (both rows hold them afterwards), Y(K) and the extremes.
template <typename Stores>
void StepInOrderFromFeedback(const Stores& stores, ProgramState& s) {
  const int n = s.N;
  float* const previous = &s.X[XIndex(s, 0, 0)];  // X(0, J)
  float* const current = &s.X[XIndex(s, 1, 0)];   // X(1, J)
  const float* const a = s.A.data();
  const float* const b = s.B.data();

  // Row 1 still holds the previous step here: the feedback lags one step.
  s.SUM = FeedbackSum(stores, b, current, n, s.SUM);

  const Extended reciprocal = stores.Divide(Extended{1}, static_cast<Extended>(b[0]));
  float upper = HighestDerivative(stores, s.EI, s.SUM, reciprocal);
  current[0] = upper;
  stores.Check(kStoreHighest);

  // Down the chain of derivatives; the previous copy of state J - 1 is brought up to date
  // only after its use.
  const Extended half_dt = HalfStep(s.DT);
  float upper_before = previous[0];
  for (int j = 1; j <= n; ++j) {
    const float before = previous[j];
    const float state = Trapezoid(stores, upper_before, upper, half_dt, before);
    current[j] = state;
    stores.Check(kStoreState);
    previous[j - 1] = upper;
    stores.Check(kStorePrevious);
    upper_before = before;
    upper = state;
  }
  previous[n] = upper;
  stores.Check(kStoreLastPrevious);

  float sample = 0;
  stores.Check(kClearSample);
  for (int j = 0; j <= n; ++j) {
    sample = OutputTerm(stores, current[j], a[j], sample);
    stores.Check(kStoreSample);
  }
  s.Y[static_cast<std::size_t>(s.K)] = sample;
  RecordExtremes(stores, s);
}

// Step K, whole, with the input formula of kind 4 (null for FCN).
template <typename Stores>
void StepInOrder(const Stores& stores, ProgramState& s, const Formula* input) {
  StartStep(stores, s);
  Excitation(stores, s, input);
  StepInOrderFromFeedback(stores, s);
}

}  // namespace zorvant
