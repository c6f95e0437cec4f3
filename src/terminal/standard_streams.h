// The three standard streams as the program finds them at start.
#pragma once

namespace zorvant {

// Which of standard input and standard output were closed at start: the keys could never be
// read, or the transcript never written.
struct ClosedStreams {
  bool input = false;
  bool output = false;
};

// Puts /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file the program
// opens later takes one of them.
ClosedStreams OccupyClosedStandardStreams();

}  // namespace zorvant
