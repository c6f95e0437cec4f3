#include "terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "console/keys.h"

namespace zorvant {

namespace {

volatile std::sig_atomic_t termination_signal = 0;
volatile std::sig_atomic_t suspend_requested = 0;
volatile std::sig_atomic_t resumed = 0;
volatile std::sig_atomic_t resized = 0;

// The self-pipe: a handler writes one byte, the key wait polls the reading end.
int wakeup_read_fd = -1;
int wakeup_write_fd = -1;

void WakeUp() {
  if (wakeup_write_fd < 0) return;
  const int saved_errno = errno;
  const char byte = 0;
  // A full pipe already wakes the waiter: a failed write loses nothing.
  [[maybe_unused]] const ssize_t written = write(wakeup_write_fd, &byte, 1);
  errno = saved_errno;
}

void OnTerminatingSignal(int signal) {
  if (termination_signal == 0) termination_signal = signal;
  WakeUp();
}

void OnSuspend(int) {
  suspend_requested = 1;
  WakeUp();
}

void OnResume(int) {
  resumed = 1;
  WakeUp();
}

void OnResize(int) {
  resized = 1;
  WakeUp();
}

// SA_RESTART: a signal never cuts a write of the transcript short. The key waits still wake,
// since poll and ppoll are never restarted and the self-pipe becomes readable.
void Install(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

void MakeWakeupPipe() {
  if (wakeup_read_fd >= 0) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  for (int& fd : fds) {
    // Above the standard streams: with one of them closed, pipe() would take its number.
    const int high = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
    fd = high;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  wakeup_read_fd = fds[0];
  wakeup_write_fd = fds[1];
}

bool Take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

void InstallSignalHandlers() {
  MakeWakeupPipe();
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
    Install(signal, OnTerminatingSignal);
  }
  std::signal(SIGPIPE, SIG_IGN);
  Install(SIGCONT, OnResume);
  Install(SIGWINCH, OnResize);
}

void InstallSuspendHandler() {
  Install(SIGTSTP, OnSuspend);
}

void ThrowIfTerminated() {
  const int signal = termination_signal;
  if (signal != 0) throw ProgramInterrupted{signal};
}

int SignalWakeupFd() {
  return wakeup_read_fd;
}

void DrainSignalWakeups() {
  if (wakeup_read_fd < 0) return;
  char bytes[64];
  while (read(wakeup_read_fd, bytes, sizeof bytes) > 0) {
  }
}

bool TakeSuspendRequest() {
  return Take(suspend_requested);
}
bool TakeResumeNotice() {
  return Take(resumed);
}
bool TakeResizeNotice() {
  return Take(resized);
}

void StopProcess() {
  // The default action of SIGTSTP, not SIGSTOP: an orphaned process group is then not stopped
  // with nobody left to continue it.
  struct sigaction previous = {};
  struct sigaction stop = {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previous);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
}

}  // namespace zorvant
