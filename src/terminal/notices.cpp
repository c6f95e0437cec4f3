#include "terminal/notices.h"

#include "terminal/posix_config.h"

#if ZORVANT_HAVE_PPOLL
#include <poll.h>
#else
#include <sys/select.h>
#endif

#include <ctime>

#include "state/ending.h"
#include "terminal/signals.h"

// Last, after every system header.
#include "terminal/linux_only_poison.h"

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

InputWait WaitForInput(int fd, std::optional<int> timeout_ms) {
  // Held back from the look at the notices until the wait lets them in, atomically: one that
  // arrives in between wakes the wait instead of being left for the next key.
  const NoticesBlocked blocked;
  if (NoticePending()) return InputWait::kWoken;
  timespec limit = {};
  if (timeout_ms) {
    limit.tv_sec = *timeout_ms / 1000;
    limit.tv_nsec = static_cast<long>(*timeout_ms % 1000) * 1000000L;
  }
  const timespec* until = timeout_ms ? &limit : nullptr;
#if ZORVANT_HAVE_PPOLL
  pollfd wanted{fd, POLLIN, 0};
  const int ready = ppoll(&wanted, 1, until, &blocked.before());
#else
  // The keys are standard input's: well under FD_SETSIZE.
  fd_set wanted;
  FD_ZERO(&wanted);
  FD_SET(fd, &wanted);
  const int ready = pselect(fd + 1, &wanted, nullptr, nullptr, until, &blocked.before());
#endif
  if (ready > 0) return InputWait::kReadable;
  return ready == 0 ? InputWait::kTimedOut : InputWait::kWoken;
}

}  // namespace zorvant
