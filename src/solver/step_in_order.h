// One step of the solve in its written order, every store checked as it is made: the first
// step of every run, and the replay of a step whose one-pass form raised a fault.
#pragma once

#include "solver/excitation.h"
#include "state/fault.h"
#include "state/program_state.h"

namespace zorvant {

// Step K: StartStep, EI by the signal, then StepInOrderFromFeedback.
void StepInOrder(Signal signal, ProgramState& s, FaultRecord& fault);

// The start of step K, before its excitation: T = K * DT and SUM = 0.
void StartStep(ProgramState& s, FaultRecord& fault);

// The rest of step K once T and EI are stored: the feedback sum over row 1 of X, the highest
// derivative, the states down the chain (both rows hold them afterwards), Y(K) and the extremes.
void StepInOrderFromFeedback(ProgramState& s, FaultRecord& fault);

// Compares Y(K) with the extremes, the maximum first; strict, so the first time reached stays.
void RecordExtremes(ProgramState& s, FaultRecord& fault);

}  // namespace zorvant
