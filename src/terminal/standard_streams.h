// The three standard streams as the program finds them at start.
#pragma once

#include <optional>
#include <string>

namespace zorvant {

// Puts /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file the program
// opens later takes one of them. The refusal when standard output was closed: the transcript
// could never be written.
std::optional<std::string> OccupyClosedStandardStreams();

}  // namespace zorvant
