// The trapezoid-rule integration of the phase-variable equations, one sample per step.
#pragma once

#include <functional>

#include "formula/formula.h"
#include "state/fault.h"
#include "state/program_state.h"

namespace zorvant {

// Runs K = 0..NSTEPS from the states in X and the extremes as they stand (the dialogue zeroes
// both before every run); writes T, EI, SUM, X, Y(0..NSTEPS) and the extremes with the times they
// were first reached. Allocates nothing. When a fault stops it, K is left at the step that
// stopped, so Y(0..K-1) are the samples of the steps it completed; after a whole run K is
// NSTEPS + 1.
//
// `between_steps` runs before every step but the first. When it throws, the solve ends there as
// if NSTEPS had been the step before: K is the step not begun, and X (both rows alike), Y(0..K-1),
// T, EI, SUM and the extremes are as the steps completed left them.
//
// `input` is the input function of kind 4: the formula of --input, or null for the compiled FCN.
void SolveResponse(ProgramState& s, FaultRecord& fault, const Formula* input,
                   const std::function<void()>& between_steps);

// With FCN as the input function.
void SolveResponse(ProgramState& s, FaultRecord& fault, const std::function<void()>& between_steps);

// With FCN, and nothing to do between steps.
void SolveResponse(ProgramState& s, FaultRecord& fault);

}  // namespace zorvant
