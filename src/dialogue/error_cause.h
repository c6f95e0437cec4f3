// The cause of an error stop in words, for the note that follows the error row.
#pragma once

#include <string>

#include "state/fault.h"
#include "state/program_state.h"

namespace zorvant {

// "error 11: a division by zero in the input function at T = 5": the error number, then what
// stopped where, from the stop's location and the program's record as the stop left it.
// `beyond`, when not empty, is said of an overflow of the response: why it grew.
std::string ErrorCause(const ErrorStopUnwind& stop, const ProgramState& s,
                       const std::string& beyond = {});

}  // namespace zorvant
