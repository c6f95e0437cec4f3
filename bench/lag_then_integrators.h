// The system every solve benchmark times: a numerator of all ones over s^(N-1) (s + 1), a step
// input, an accurate run to time 10. Bounded at every order, so no run stops early.
#pragma once

#include <cstddef>
#include <cstdint>

#include "extended/extended.h"
#include "state/program_state.h"

namespace zorvant::bench {

inline constexpr float kTimeLimit = 10;

inline ProgramState LagThenIntegrators(int16_t order) {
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
  s.DT = static_cast<float>(static_cast<Extended>(s.TLIMIT) / s.NSTEPS);
  return s;
}

}  // namespace zorvant::bench
