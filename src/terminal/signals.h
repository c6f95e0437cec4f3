// The process's signals: handlers only set flags; the key waits act on them.
#pragma once

namespace zorvant {

// SIGINT, SIGQUIT, SIGTERM, SIGHUP end the program (through ProgramInterrupted at the next key
// wait); SIGCONT and SIGWINCH are noted for the terminal; SIGPIPE is ignored, so that a reader
// of the transcript that goes away makes the write fail instead of killing the program before
// it has put the terminal back. The key waits poll the self-pipe below, so they wake for each.
void InstallSignalHandlers();

// Throws ProgramInterrupted when a terminating signal arrived.
void ThrowIfTerminated();

// For a terminal the program draws on: Ctrl-Z (SIGTSTP) is noted instead of stopping the
// process at once, so that the terminal is restored first.
void InstallSuspendHandler();

// Readable whenever a signal arrived since the last DrainSignalWakeups(): poll it next to the
// keys, so that no signal is lost between looking at the flags and waiting. -1 before
// InstallSignalHandlers().
int SignalWakeupFd();
void DrainSignalWakeups();

// Each returns true once per arrival (several arrivals before a look count as one).
bool TakeSuspendRequest();
bool TakeResumeNotice();
bool TakeResizeNotice();

// Stops the process as Ctrl-Z does by default; returns once it is continued.
void StopProcess();

}  // namespace zorvant
