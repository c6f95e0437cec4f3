// The text of one solve in the samples file: "#" lines that describe the run, then one line
// "T<TAB>Y" per step, each number the shortest text that reads back to the same single value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/fault.h"
#include "state/program_state.h"

namespace zorvant {

// The block of solve number `run` (from 1): Y(0..K-1), the steps the solve completed, and, when
// `stop` is given, the error row as a last comment. `input_formula`, when not empty, is the
// formula the run took as its input function; `notes`, the notes of the run known before the
// solve, stand as "# note: TEXT" lines before the samples. Every block after the first starts
// with the two empty lines that separate it from the one before.
std::string SamplesBlock(const ProgramState& s, int run, const ErrorStopUnwind* stop,
                         std::string_view input_formula, const std::vector<std::string>& notes);

}  // namespace zorvant
