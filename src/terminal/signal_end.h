// How the signals the program noted decide its end, once the terminal is put back.
#pragma once

#include "state/ending.h"

namespace zorvant {

// A terminating signal that arrived after the last key wait, while the displays finished, ends
// the run too; so does the picture's terminal found gone then. `ending` otherwise.
Ending WithLateSignal(Ending ending);

// Dies by the ending's signal: a shell loop then stops at one Ctrl-C. Where that signal was
// ignored at start (a hangup found by a read, under nohup) the status tells it instead, unless
// another terminating signal came, which the process then dies by. Returns when it does not die.
void DieAsTheEndingSays(Ending ending);

}  // namespace zorvant
