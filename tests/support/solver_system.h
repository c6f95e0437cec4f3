// A system as problem entry leaves it, for the solver's tests.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "state/program_state.h"

namespace zorvant::testing {

// The input kinds as typed.
inline constexpr float kImpulse = 1;
inline constexpr float kStep = 2;
inline constexpr float kRamp = 3;
inline constexpr float kOther = 4;

// Coefficients highest power first, zero states, the time step given directly.
inline ProgramState SystemWithTimeStep(std::vector<float> a, std::vector<float> b, float kind,
                                       float dt, int16_t nsteps, float slope = 0) {
  ProgramState s;
  s.KIND = kind;
  s.M = slope;
  s.N = static_cast<int16_t>(b.size() - 1);
  s.X.assign(2 * b.size(), 0.0F);
  s.A = std::move(a);
  s.B = std::move(b);
  s.NSTEPS = nsteps;
  s.DT = dt;
  return s;
}

}  // namespace zorvant::testing
