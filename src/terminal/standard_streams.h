// The three standard streams as the program finds them at start.
#pragma once

namespace zorvant {

// Puts /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file the program
// opens later takes one of them. False when standard output was closed: the transcript could
// never be written.
bool OccupyClosedStandardStreams();

}  // namespace zorvant
