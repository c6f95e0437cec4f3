// The error row that ends the program after a fault.
#pragma once

#include <string>

#include "screen/screen.h"
#include "state/fault.h"

namespace zorvant {

// An unconditional line end, then "Error", the number text of the error number, " at pgm-ctr:"
// and the number text of the location, each its own write request, without the fit rule.
void ShowErrorStop(Screen& screen, const ErrorStopUnwind& stop);

// The same row as text, without its trailing blank: "Error 11  at pgm-ctr: 213".
std::string ErrorRowText(const ErrorStopUnwind& stop);

}  // namespace zorvant
