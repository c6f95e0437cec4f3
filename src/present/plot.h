// The response as a character plot on the 25 x 80 screen.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace zorvant {

// Clears the screen, draws the axes, the two label lines and one star per column.
void DrawPlot(Console& console, ProgramState& s);

}  // namespace zorvant
