// The process's signals. Handlers only note what arrived, except where the program cannot go on:
// a fatal signal, or a terminating one that the program could not act on within a second. Then
// the handler puts the terminal back with async-signal-safe calls and the process dies by the
// signal.
#pragma once

#include <termios.h>

#include <csignal>

namespace zorvant {

// Every signal whose default action ends the process, as the configure found them (on Linux
// SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
// SIGSYS, SIGTRAP, SIGIO, SIGPWR, SIGSTKFLT), SIGALRM from outside and the real-time signals, is
// noted as the end of the program, with a deadline of a second; SIGCONT and SIGWINCH are noted
// for the terminal; the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) restore the
// terminal and kill. The handlers run on a stack of their own. A signal ignored at start stays
// ignored. SIGPIPE is ignored: a reader that goes away makes the write fail instead.
void InstallSignalHandlers();

// For a terminal the program draws on: Ctrl-Z (SIGTSTP) is noted instead of stopping the
// process at once, so that the terminal is restored first.
void InstallSuspendHandler();

// The first terminating signal that arrived; else SIGHUP once the terminal that shows the
// picture has gone; 0 for neither.
int TerminationSignal();
// A write found the picture's terminal gone (EIO): the program ends as by a hang-up.
void NoteTerminalGone();

// Each returns true once per arrival (several arrivals before a look count as one).
bool TakeSuspendRequest();
bool TakeResumeNotice();
bool TakeResizeNotice();
// Whether a notice (of any of the kinds above, or a termination) waits to be acted on.
bool NoticePending();
// Whether a termination or a suspend waits: what a solve acts on between its steps.
bool EndOrSuspendPending();

// Every noted signal is held back while this lives; `before()` is the mask to wait with, so that
// a look at the notices followed by a wait loses none of them.
class NoticesBlocked {
 public:
  NoticesBlocked();
  ~NoticesBlocked();
  NoticesBlocked(const NoticesBlocked&) = delete;
  NoticesBlocked& operator=(const NoticesBlocked&) = delete;
  const sigset_t& before() const { return before_; }

 private:
  sigset_t before_;
};

// Stops the process as Ctrl-Z does by default; returns once it is continued.
void StopProcess();

// Ends the process by `signal` with its default action. Returns only when the signal was ignored
// at start (then the caller exits with the status of that ending itself).
void DieBySignal(int signal);

// What a handler needs to put the terminal back when the program cannot: the termios to set on
// `modes_fd` (-1 for none) and the name of the picture's terminal, opened anew without blocking
// for the mode bytes, so that a terminal that does not read cannot hold the process.
void ArmTerminalRestore(int modes_fd, const termios& modes, const char* picture_tty);
void DisarmTerminalRestore();
// Whether that restore starts a row of its own for the shell (a carriage return and a line
// feed); the terminal guard decides, as for its own restore. Not at first.
void SetRestoreNewRow(bool new_row);

}  // namespace zorvant
