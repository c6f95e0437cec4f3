// A step after the first as one pass over J: each new state is stored, added to the output sum
// and to the next step's feedback sum at once, instead of three passes one after the other.
// Each sum still runs over J in the same order with the same roundings (step_arithmetic.h), so
// every value is the one the written order (step_in_order.h) gives; only the first fault could
// come elsewhere, which the solve deals with (solve_response.cpp).
#pragma once

#include "extended/extended.h"
#include "solver/step_arithmetic.h"
#include "state/program_state.h"

namespace zorvant {

// What every pass of a run works from.
struct PassConstants {
  int n;
  const float* a;
  const float* b;
  Extended reciprocal;  // 1 / B(0)
  Extended half_dt;
};

// Once the first step has been made, which divided by B(0) and so found it not zero.
inline PassConstants PassConstantsOf(const ProgramState& s) {
  return {s.N, s.A.data(), s.B.data(), Extended{1} / static_cast<Extended>(s.B[0]), HalfStep(s.DT)};
}

struct PassResult {
  float sample;    // Y(K)
  float next_sum;  // the feedback sum of step K + 1
};

// Step K from EI and its feedback sum `sum`: reads the states at the start of the step from
// `start` and stores the new ones in `next`. Inlined into its loop: a call per step would cost
// a short system a tenth of its time.
template <typename Stores>
[[gnu::always_inline]] inline PassResult OnePass(const Stores& stores, const PassConstants& c,
                                                 float ei, float sum, const float* start,
                                                 float* next) {
  float upper = HighestDerivative(stores, ei, sum, c.reciprocal);
  next[0] = upper;
  float sample = OutputTerm(stores, upper, c.a[0], 0);
  float next_sum = 0;
  float upper_before = start[0];
  for (int j = 1; j <= c.n; ++j) {
    const float before = start[j];
    const float state = Trapezoid(stores, upper_before, upper, c.half_dt, before);
    next[j] = state;
    sample = OutputTerm(stores, state, c.a[j], sample);
    next_sum = FeedbackTerm(stores, c.b[j], state, next_sum);
    upper_before = before;
    upper = state;
  }
  return {sample, next_sum};
}

}  // namespace zorvant
