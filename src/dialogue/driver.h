// The program from its banner to its end: the questions, their branches and the runs.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace zorvant {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitErrorStop = 1;
inline constexpr int kExitInputEnded = 2;
inline constexpr int kExitSignalBase = 128;  // plus the signal's number

void ShowBanner(Console& console);
// Zeroes the extremes, the samples of the run just finished and the states.
void ResetRun(ProgramState& s);

// Runs the whole dialogue on the console's keys and displays and returns the exit status. Every
// way out (the end, an error stop, the input ended, a signal, a failed samples output) leaves
// through here and lets the displays finish.
int RunProgram(Console& console, ProgramState& s);

}  // namespace zorvant
