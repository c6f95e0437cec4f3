// The input signal at the current step: impulse, step, ramp or FCN, chosen by the rounded kind.
#pragma once

#include "state/fault.h"
#include "state/program_state.h"

namespace zorvant {

enum class Signal : int16_t { kImpulse, kStep, kRamp, kOther };

// Rounds KIND to the kind code (a kind out of the 16-bit range stops here) and names its signal.
Signal SignalOf(ProgramState& s, FaultRecord& fault);

// Stores EI for the given signal, reading K, T, DT and M as needed. KIND does not change during a
// run, so a solve may work the signal out once and call this at every later step.
void ExciteWith(Signal signal, ProgramState& s, FaultRecord& fault);

// Reads KIND, K, T, DT and M; stores EI.
void Excitation(ProgramState& s, FaultRecord& fault);

}  // namespace zorvant
