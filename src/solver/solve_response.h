// The trapezoid-rule integration of the phase-variable equations, one sample per step.
#pragma once

#include "state/fault.h"
#include "state/program_state.h"

namespace zorvant {

// Runs K = 0..NSTEPS from the states in X and the extremes as they stand (the dialogue zeroes
// both before every run); writes T, EI, SUM, X, Y(0..NSTEPS) and the extremes with the times they
// were first reached. Allocates nothing. When a fault stops it, K is left at the step that
// stopped, so Y(0..K-1) are the samples of the steps it completed; after a whole run K is
// NSTEPS + 1.
void SolveResponse(ProgramState& s, FaultRecord& fault);

}  // namespace zorvant
