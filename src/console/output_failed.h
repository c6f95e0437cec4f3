// Thrown when an output the program writes as it goes (the transcript, the samples file) has
// failed: the program ends at once. The writer that failed keeps the message, which goes to
// standard error once the terminal is restored.
#pragma once

namespace zorvant {

struct OutputFailed {};

}  // namespace zorvant
