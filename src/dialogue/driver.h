// The program from its banner to its end: the questions, their branches and the runs.
#pragma once

#include "console/console.h"
#include "dialogue/run_end.h"
#include "formula/formula.h"
#include "state/program_state.h"

namespace zorvant {

void ShowBanner(Console& console);
// Zeroes the extremes, the samples of the run just finished and the states.
void ResetRun(ProgramState& s);

// Runs the whole dialogue on the console's keys and displays and returns how it ended, with the
// messages of what failed. Every way out (the end, an error stop, the input ended, a signal, a
// failed output, keys that cannot be read) leaves through here and lets the displays finish; so
// does an exception of another kind (an internal error), which then goes on. `input` is the
// formula of --input, the input function of every run of kind 4; without it FCN is.
RunEnd RunProgram(Console& console, ProgramState& s, const Formula* input = nullptr);

}  // namespace zorvant
