// Acting on what the signals noted, and the one wait for input that loses none of them. Both key
// sources (a terminal, a pipe) wait here.
#pragma once

#include <cstdint>
#include <optional>

namespace zorvant {

// What the notices ask of the terminal the program draws on.
class TerminalEvents {
 public:
  virtual ~TerminalEvents() = default;
  // Ctrl-Z, before the process stops: give the terminal back restored.
  virtual void Release() = 0;
  // Continued after a stop (Ctrl-Z's, or one the program did not ask for): take the terminal
  // back and redraw.
  virtual void Resume() = 0;
  // The window changed size: draw the whole picture again.
  virtual void Redraw() = 0;
};

// Throws ProgramInterrupted when a terminating signal arrived; otherwise passes a suspend, a
// resume or a change of size to `events` (none when nothing is drawn on a terminal).
void ActOnNotices(TerminalEvents* events);
// The same between two steps of a solve, for a termination and a suspend alone: a resume and a
// change of size wait for the next key wait.
void ActOnNoticesBetweenSteps(TerminalEvents* events);

enum class InputWait : uint8_t {
  kReadable,  // `fd` can be read, or has ended
  kTimedOut,  // `timeout_ms` passed
  kWoken,     // a signal came, or a notice was still waiting to be acted on
};
// Waits until `fd` can be read, `timeout_ms` has passed, or a signal was noted. Returns at once
// when a notice is still waiting to be acted on: the caller acts on the notices before each wait.
InputWait WaitForInput(int fd, std::optional<int> timeout_ms);

}  // namespace zorvant
