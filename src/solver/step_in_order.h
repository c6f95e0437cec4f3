// One step of the solve in its written order: the first step of every run, and the replay of a
// step whose one-pass form raised a fault.
//
// The written order is the step's statements one after the other, each store rounded to single
// and checked as it is made, so that a fault stops the run right after the statement that raised
// it:
//   T = K * DT; SUM = 0; EI by the input kind;
//   SUM = B(J) * X(1, J) + SUM for J = 1..N (row 1 still holds the previous step's states);
//   X(1, 0) = (EI - SUM) * (1 / B(0));
//   for J = 1..N: X(1, J) = ((X(0, J-1) + X(1, J-1)) * 0.5) * DT + X(0, J),
//                 then X(0, J-1) = X(1, J-1);
//   X(0, N) = X(1, N);
//   Y(K) = X(1, J) * A(J) + Y(K) for J = 0..N, from 0; then the maximum, then the minimum.
// Any other form of the solve must give the values and the first fault (number and location)
// of this one.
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
