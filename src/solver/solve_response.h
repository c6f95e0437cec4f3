// The trapezoid-rule integration of the phase-variable equations, one sample per step.
#pragma once

#include "state/fault.h"
#include "state/program_state.h"

namespace zorvant {

// Runs K = 0..NSTEPS from zero states and zero extremes; writes T, SUM, X, Y(0..NSTEPS) and the
// extremes with the times they were first reached. Allocates nothing.
void SolveResponse(ProgramState& s, FaultRecord& fault);

}  // namespace zorvant
