// The response as text: the paged table of value and time, and the extremes summary.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace zorvant {

// 101 rows of Y(K) and T = K * DT with a pause after rows 14, 29, 44, 59, 74 and 89, then the
// summary.
void ShowTableAndSummary(Console& console, ProgramState& s);
// One empty line, then the maximum and the minimum with the times they were first reached.
void ShowSummary(Console& console, ProgramState& s);

}  // namespace zorvant
