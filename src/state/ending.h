// How a run ends: the unwindings that carry the program from where its end is found to its top,
// and the ending itself with the exit status it gives.
#pragma once

#include <cstdint>
#include <string>

namespace zorvant {

// Thrown by ErrorStop after an arithmetic fault: the error row shows `number` and `location`.
struct ErrorStopUnwind {
  int16_t number;
  int16_t location;
};

// Thrown out of a key wait (or from between two steps of a solve) when a terminating signal
// ended the program, or as for SIGHUP when the terminal that shows the picture has gone.
struct ProgramInterrupted {
  int signal;
};

// Thrown out of the line editor when the keys ran out before the dialogue ended.
struct InputEnded {};

// Thrown out of a key wait when the keys cannot be read (standard input a directory, or not open
// for reading): the program ends at once, and `message` goes to standard error once the terminal
// is restored.
struct InputFailed {
  std::string message;
};

// Thrown when an output the program writes as it goes (the transcript, the samples file) has
// failed, or cannot be made at start: the program ends at once, and `message` goes to standard
// error once the terminal is restored.
struct OutputFailed {
  std::string message;
};

enum class EndingKind : uint8_t {
  kNormal,         // the dialogue ran to its end, or the usage or the version was shown
  kFailure,        // an error stop, a refusal at start, an output that failed
  kUsage,          // an argument the program does not know
  kInputEnded,     // the keys ran out before the dialogue ended
  kInternalError,  // an exception the program did not expect reached its top
  kSignal,         // a terminating signal: the program dies by it
};

struct Ending {
  EndingKind kind = EndingKind::kNormal;
  int signal = 0;  // the signal of kSignal
  bool operator==(const Ending&) const = default;
};

inline constexpr Ending kNormalEnd{EndingKind::kNormal};
inline constexpr Ending kFailureEnd{EndingKind::kFailure};
inline constexpr Ending kUsageEnd{EndingKind::kUsage};
inline constexpr Ending kInputEndedEnd{EndingKind::kInputEnded};
inline constexpr Ending kInternalErrorEnd{EndingKind::kInternalError};
constexpr Ending EndBySignal(int signal) {
  return Ending{EndingKind::kSignal, signal};
}

// The exit status of each ending. A death by a signal reads to a shell as 128 plus its number;
// the program exits with that status itself only where it cannot die by the signal (one ignored
// at start).
constexpr int ExitStatus(Ending ending) {
  switch (ending.kind) {
    case EndingKind::kNormal:
      return 0;
    case EndingKind::kFailure:
      return 1;
    case EndingKind::kUsage:
    case EndingKind::kInputEnded:
      return 2;
    case EndingKind::kInternalError:
      return 70;
    case EndingKind::kSignal:
      return 128 + ending.signal;
  }
  return 70;
}

}  // namespace zorvant
