#include "terminal/notices.h"

#include <poll.h>

#include <ctime>

#include "screen/keys.h"
#include "terminal/signals.h"

namespace zorvant {

namespace {

void ThrowOnTermination() {
  if (const int signal = TerminationSignal(); signal != 0) throw ProgramInterrupted{signal};
}

// Ctrl-Z: the terminal restored, the process stopped, and once continued the terminal taken
// back. A terminating signal sent meanwhile (a shell's kill of a stopped job: SIGTERM, then
// SIGCONT) ends the program without taking the terminal back: the shell has it.
void Suspend(TerminalEvents& events) {
  events.Release();
  ThrowOnTermination();
  StopProcess();
  ThrowOnTermination();
  TakeResumeNotice();  // the continue that ended this stop
  events.Resume();
}

}  // namespace

void ActOnNotices(TerminalEvents* events) {
  ThrowOnTermination();
  const bool suspend = TakeSuspendRequest();
  const bool resume = TakeResumeNotice();
  const bool resize = TakeResizeNotice();
  if (events == nullptr) return;
  if (suspend) {
    Suspend(*events);
  } else if (resume) {
    events->Resume();
  }
  if (resize && !suspend && !resume) events->Redraw();
}

void ActOnNoticesBetweenSteps(TerminalEvents* events) {
  ThrowOnTermination();
  if (events != nullptr && TakeSuspendRequest()) Suspend(*events);
}

bool WaitForInput(int fd, std::optional<int> timeout_ms) {
  // Held back from the look at the notices until ppoll lets them in, atomically: one that
  // arrives in between wakes the wait instead of being left for the next key.
  const NoticesBlocked blocked;
  if (NoticePending()) return false;
  timespec limit = {};
  if (timeout_ms) {
    limit.tv_sec = *timeout_ms / 1000;
    limit.tv_nsec = static_cast<long>(*timeout_ms % 1000) * 1000000L;
  }
  pollfd wanted{fd, POLLIN, 0};
  return ppoll(&wanted, 1, timeout_ms ? &limit : nullptr, &blocked.before()) > 0;
}

}  // namespace zorvant
