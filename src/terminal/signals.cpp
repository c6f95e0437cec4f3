#include "terminal/signals.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string_view>

#include "codec/escape_sequences.h"
#include "state/ending.h"
#include "terminal/posix_config.h"

// Last, after every system header.
#include "terminal/linux_only_poison.h"

namespace zorvant {

namespace {

// A fault of the program itself, after which it cannot go on: restored and dead at once.
constexpr std::array kFatal = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Every other signal whose default action ends the process here, as the configure found them,
// but SIGALRM and the real-time ones: each is noted as the end of the program.
constexpr std::array kTerminating = {ZORVANT_TERMINATING_SIGNALS};
// How long a terminating signal waits for the program to finish its own way: under a second,
// with room for the process to end.
constexpr long kDeadlineNanoseconds = 900'000'000L;

volatile std::sig_atomic_t termination_signal = 0;
volatile std::sig_atomic_t terminal_gone = 0;
volatile std::sig_atomic_t suspend_requested = 0;
volatile std::sig_atomic_t resumed = 0;
volatile std::sig_atomic_t resized = 0;

sigset_t ignored_at_start;
volatile std::sig_atomic_t alarm_ignored_at_start = 0;

#if ZORVANT_HAVE_TIMER_CREATE
// Sends SIGALRM once armed; made at start, since only arming it is safe inside a handler.
timer_t deadline_timer;
bool have_deadline_timer = false;
#endif

// Where the handlers run: a stack that has overflowed cannot hold them.
alignas(16) char alternate_stack[64 * 1024];

// The terminal as the handlers restore it; read only while `restore_armed` holds.
volatile std::sig_atomic_t restore_armed = 0;
int restore_modes_fd = -1;
termios restore_modes = {};
char restore_tty[256] = {};
volatile std::sig_atomic_t restore_new_row = 0;

// Every signal a handler notes: SIGTSTP, SIGCONT, SIGWINCH, SIGALRM and the terminating ones.
sigset_t MakeNotedSignals() {
  sigset_t noted;
  sigemptyset(&noted);
  for (const int signal : kTerminating) sigaddset(&noted, signal);
#if ZORVANT_HAVE_REALTIME_SIGNALS
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&noted, signal);
#endif
  for (const int signal : {SIGALRM, SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&noted, signal);
  return noted;
}

const sigset_t& NotedSignals() {
  static const sigset_t noted = MakeNotedSignals();
  return noted;
}

// Async-signal-safe: all of `bytes` to `fd` without waiting, or false.
bool WriteAtOnce(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Async-signal-safe only: puts the terminal's modes back without waiting for it. When the
// terminal does not take the restore (its reader stopped, its buffer full), what is queued for
// it is discarded, the last picture with it, and the restore sent again.
void RestoreTerminalNow() {
  if (restore_armed == 0) return;
  const int saved_errno = errno;
  if (restore_modes_fd >= 0) tcsetattr(restore_modes_fd, TCSANOW, &restore_modes);
  if (restore_tty[0] != '\0') {
    const int fd = open(restore_tty, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      // Cancel a sequence cut short, start a row of its own when needed, then the usual modes.
      static constexpr std::string_view kOnNewRow =
          escape::Joined<escape::kCancelSequence, escape::kNewRow, escape::kLeaveModes>::kValue;
      static constexpr std::string_view kInPlace =
          escape::Joined<escape::kCancelSequence, escape::kLeaveModes>::kValue;
      const std::string_view bytes = restore_new_row != 0 ? kOnNewRow : kInPlace;
      if (!WriteAtOnce(fd, bytes)) {
        tcflush(fd, TCOFLUSH);
        WriteAtOnce(fd, bytes);
      }
      close(fd);
    }
  }
  errno = saved_errno;
}

// Async-signal-safe: dies by `signal` with its default action.
void DieNow(int signal) {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // Not reached: the default action of each signal here ends the process.
  _exit(ExitStatus(EndBySignal(signal)));
}

// SIGALRM after the deadline. Without a timer of its own, the process's real-time interval
// timer (setitimer: a plain system call wherever it exists, though POSIX does not list it as
// safe in a handler; alarm's whole second would be too late).
void ArmDeadline() {
#if ZORVANT_HAVE_TIMER_CREATE
  if (have_deadline_timer) {
    itimerspec deadline = {};
    deadline.it_value.tv_nsec = kDeadlineNanoseconds;
    timer_settime(deadline_timer, 0, &deadline, nullptr);
    return;
  }
#endif
  itimerval deadline = {};
  deadline.it_value.tv_usec = kDeadlineNanoseconds / 1000;
  setitimer(ITIMER_REAL, &deadline, nullptr);
}

void OnTerminatingSignal(int signal) {
  if (termination_signal != 0) return;
  termination_signal = signal;
  ArmDeadline();
}

void MakeDeadlineTimer() {
#if ZORVANT_HAVE_TIMER_CREATE
  sigevent event = {};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGALRM;
  have_deadline_timer = timer_create(CLOCK_MONOTONIC, &event, &deadline_timer) == 0;
#endif
}

// The program's own deadline while a termination waits for it: the program did not end within
// it (a write that blocks). Otherwise an alarm from outside, which ends the program like SIGTERM
// unless it was ignored at start.
void OnAlarm(int signal) {
  if (termination_signal != 0) {
    RestoreTerminalNow();
    DieNow(termination_signal);
  }
  if (alarm_ignored_at_start == 0) OnTerminatingSignal(signal);
}

void OnFatalSignal(int signal) {
  RestoreTerminalNow();
  DieNow(signal);
}

void OnSuspend(int) {
  suspend_requested = 1;
}

void OnResume(int) {
  resumed = 1;
}

void OnResize(int) {
  resized = 1;
}

bool IgnoredNow(int signal) {
  struct sigaction current = {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

// SA_RESTART: a signal never cuts a write short; the key waits still wake, since neither ppoll
// nor pselect is ever restarted. Every noted signal is held back inside each handler, so that
// their flags are set one at a time. SA_ONSTACK: on the alternate stack.
void Install(int signal, void (*handler)(int), int flags = SA_RESTART) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_mask = NotedSignals();
  action.sa_flags = flags | SA_ONSTACK;
  sigaction(signal, &action, nullptr);
}

void InstallUnlessIgnored(int signal, void (*handler)(int)) {
  if (IgnoredNow(signal)) {
    sigaddset(&ignored_at_start, signal);
    return;
  }
  Install(signal, handler);
}

bool Take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

void InstallSignalHandlers() {
  sigemptyset(&ignored_at_start);
  stack_t stack = {};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof alternate_stack;
  sigaltstack(&stack, nullptr);
  MakeDeadlineTimer();
  // The deadline needs SIGALRM even when it was ignored at start; then only the deadline's own
  // alarm is taken.
  if (IgnoredNow(SIGALRM)) {
    sigaddset(&ignored_at_start, SIGALRM);
    alarm_ignored_at_start = 1;
  }
  Install(SIGALRM, OnAlarm);
  for (const int signal : kTerminating) InstallUnlessIgnored(signal, OnTerminatingSignal);
#if ZORVANT_HAVE_REALTIME_SIGNALS
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    InstallUnlessIgnored(signal, OnTerminatingSignal);
  }
#endif
  // A fault in the handler itself finds the default action: no loop.
  for (const int signal : kFatal) Install(signal, OnFatalSignal, SA_RESETHAND | SA_NODEFER);
  std::signal(SIGPIPE, SIG_IGN);
  InstallUnlessIgnored(SIGCONT, OnResume);
  InstallUnlessIgnored(SIGWINCH, OnResize);
}

void InstallSuspendHandler() {
  InstallUnlessIgnored(SIGTSTP, OnSuspend);
}

int TerminationSignal() {
  if (termination_signal != 0) return termination_signal;
  return terminal_gone != 0 ? SIGHUP : 0;
}

void NoteTerminalGone() {
  terminal_gone = 1;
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
bool NoticePending() {
  return EndOrSuspendPending() || resumed != 0 || resized != 0;
}
bool EndOrSuspendPending() {
  return termination_signal != 0 || terminal_gone != 0 || suspend_requested != 0;
}

NoticesBlocked::NoticesBlocked() {
  sigprocmask(SIG_BLOCK, &NotedSignals(), &before_);
}
NoticesBlocked::~NoticesBlocked() {
  sigprocmask(SIG_SETMASK, &before_, nullptr);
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

void DieBySignal(int signal) {
  if (sigismember(&ignored_at_start, signal) == 1) return;
  DieNow(signal);
}

void ArmTerminalRestore(int modes_fd, const termios& modes, const char* picture_tty) {
  restore_armed = 0;
  restore_modes_fd = modes_fd;
  restore_modes = modes;
  restore_tty[0] = '\0';
  if (picture_tty != nullptr) {
    const std::size_t length = std::strlen(picture_tty);
    if (length < sizeof restore_tty) {
      std::memcpy(restore_tty, picture_tty, length);
      restore_tty[length] = '\0';
    }
  }
  restore_armed = 1;
}

void DisarmTerminalRestore() {
  restore_armed = 0;
}

void SetRestoreNewRow(bool new_row) {
  restore_new_row = new_row ? 1 : 0;
}

}  // namespace zorvant
