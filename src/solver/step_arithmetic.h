// The arithmetic of a step, each expression written once for every form of the solve: the
// written order (step_in_order.h), the one pass (one_pass.h) and the benchmarks' unchecked
// floors, on a store policy (stores.h). Every expression is worked in the extended format and
// rounded once, when it is stored; the grouping changes the roundings and is the given one.
// Each is inlined wherever it is used: the WebAssembly build's compiler otherwise keeps them
// apart, and the browser's solve then took half as long again.
#pragma once

#include "extended/extended.h"

namespace zorvant {

// One term of the feedback sum: B(J) * X(1, J) + SUM.
template <typename Stores>
[[gnu::always_inline]] inline float FeedbackTerm(const Stores& stores, float b, float state,
                                                 float sum) {
  return stores.Single(static_cast<Extended>(b) * state + sum);
}

// The highest derivative: (EI - SUM) times the reciprocal of B(0) formed in the extended
// format, which rounds otherwise than a division by B(0).
template <typename Stores>
[[gnu::always_inline]] inline float HighestDerivative(const Stores& stores, float ei, float sum,
                                                      Extended reciprocal) {
  return stores.Single((static_cast<Extended>(ei) - sum) * reciprocal);
}

// 0.5 * DT, exact: half a single lies far inside the extended range.
inline Extended HalfStep(float dt) {
  return Extended(0.5) * dt;
}

// The trapezoid rule for state J: ((X(0, J-1) + X(1, J-1)) * 0.5) * DT + X(0, J). Halving the
// sum is exact and so is halving DT, so the sum times HalfStep(DT) is the same exact product,
// rounded once to the same value, with one multiplication fewer.
template <typename Stores>
[[gnu::always_inline]] inline float Trapezoid(const Stores& stores, float upper_before, float upper,
                                              Extended half_dt, float before) {
  return stores.Single((static_cast<Extended>(upper_before) + upper) * half_dt + before);
}

// One term of the output sum: X(1, J) * A(J) + Y(K).
template <typename Stores>
[[gnu::always_inline]] inline float OutputTerm(const Stores& stores, float state, float a,
                                               float sample) {
  return stores.Single(static_cast<Extended>(state) * a + sample);
}

}  // namespace zorvant
