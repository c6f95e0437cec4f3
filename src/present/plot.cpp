#include "present/plot.h"

namespace zorvant {

void DrawPlot(Console& /*console*/, ProgramState& /*s*/) {}  // placeholder

}  // namespace zorvant
