// placeholder
#include "console/signals.h"

#include "console/keys.h"

namespace zorvant {
// Installs nothing, so signals keep the dispositions they had.
void InstallSignalHandlers() {}
// Returns the value the header gives for no terminating signal.
int TerminationSignal() { return 0; }
void ThrowIfTerminated() {}
}  // namespace zorvant
