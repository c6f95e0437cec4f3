#include "solver/solve_response.h"

#include "solver/excitation.h"

namespace zorvant {

void SolveResponse(ProgramState& /*s*/, FaultRecord& /*fault*/) {}  // placeholder

}  // namespace zorvant
