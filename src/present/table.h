// The response as text: the paged table of value and time, and the extremes summary.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace zorvant {

// The table's pages: the count of lines starts at 1 before the header, and the table pauses each
// time it reaches kPageLines.
inline constexpr int16_t kTableRows = kFastSteps + 1;  // J = 0..100
inline constexpr int16_t kPageLines = 15;
inline constexpr int kTablePauses = (kTableRows + 1) / kPageLines;

// 101 rows of Y(K) and T = K * DT with a pause after rows 14, 29, 44, 59, 74 and 89, then the
// summary.
void ShowTableAndSummary(Console& console, ProgramState& s);
// One empty line, then the maximum and the minimum with the times they were first reached.
void ShowSummary(Console& console, ProgramState& s);

}  // namespace zorvant
