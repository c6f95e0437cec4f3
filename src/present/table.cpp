#include "present/table.h"

namespace zorvant {

void ShowTableAndSummary(Console& /*console*/, ProgramState& /*s*/) {}  // placeholder
void ShowSummary(Console& /*console*/, ProgramState& /*s*/) {}          // placeholder

}  // namespace zorvant
