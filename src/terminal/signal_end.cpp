/*
 * Settles which signal, if any, ends the process: one already in the ending wins over one noted
 * later.
 */
#include "terminal/signal_end.h"

#include "terminal/signals.h"

// Last, after every system header.
#include "terminal/linux_only_poison.h"

namespace zorvant {

Ending WithLateSignal(Ending ending) {
  const int signal = TerminationSignal();
  if (signal != 0 && ending.kind != EndingKind::kSignal) return EndBySignal(signal);
  return ending;
}

void DieAsTheEndingSays(Ending ending) {
  if (ending.kind == EndingKind::kSignal) DieBySignal(ending.signal);
  // Reached also when DieBySignal returned because the ending's signal was ignored at start.
  if (const int signal = TerminationSignal(); signal != 0) DieBySignal(signal);
}

}  // namespace zorvant
