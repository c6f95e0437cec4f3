// The input signal at the current step: impulse, step, ramp or FCN, chosen by the rounded kind.
#pragma once

#include "state/fault.h"
#include "state/program_state.h"

namespace zorvant {

// Reads KIND, K, T, DT and M; stores EI.
void Excitation(ProgramState& s, FaultRecord& fault);

}  // namespace zorvant
