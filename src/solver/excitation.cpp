#include "solver/excitation.h"

#include "solver/fcn.h"

namespace zorvant {

void Excitation(ProgramState& s, FaultRecord& /*fault*/) { s.EI = 1; }  // placeholder

}  // namespace zorvant
