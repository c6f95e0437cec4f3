// The process's signals: handlers only set flags; the key waits act on them.
#pragma once

namespace zorvant {

// SIGINT, SIGQUIT, SIGTERM, SIGHUP end the program (through ProgramInterrupted at the next key
// wait); SIGTSTP, SIGCONT and SIGWINCH are noted for the terminal. Installed without SA_RESTART,
// so a blocking read returns to let its caller look.
void InstallSignalHandlers();

// The first terminating signal that arrived, or 0.
int TerminationSignal();

// Throws ProgramInterrupted when a terminating signal arrived.
void ThrowIfTerminated();

}  // namespace zorvant
