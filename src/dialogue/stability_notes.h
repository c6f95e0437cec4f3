// The notes of a run on what the stability of its system and of its step make of its samples.
#pragma once

#include <optional>
#include <string>

#include "extended/extended.h"
#include "state/program_state.h"

namespace zorvant {

// "run K: the system itself is not stable ...", or "run K: the step H is beyond this
// denominator's stability boundary H*: ...", or none: a stable run, an order above the largest
// judged, a step of 0 or less, or a leading coefficient of 0 (the solve stops on it).
std::optional<std::string> StabilityNote(const ProgramState& s, int run);

// What an overflow of the response owes to the step: "the step 4 is beyond the stability
// boundary 0.384"; empty when the step is within it or nothing is judged.
std::string BeyondTheBoundary(const ProgramState& s);

// `x` > 0 rounded down to 3 significant digits, as the shortest text of those digits: 0.384,
// 38.4, 2, 3.84e-05.
std::string RoundedDown(Extended x);

}  // namespace zorvant
