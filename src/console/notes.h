// Telling a note: at once to the listener, and to the samples output in the block of the run it
// concerns (held for that block while it is not written yet, after it once it is).
#pragma once

#include <string>
#include <vector>

#include "console/console.h"

namespace zorvant {

void TellNote(Console& console, const std::string& text);
// A note of the samples output alone (the cause of an error stop, which standard error is told
// after the error row).
void NoteInSamples(Console& console, const std::string& text);

// A new run begins: its notes wait for its block.
void BeginRunNotes(Console& console);
// The notes held for the run's block; from now on a note of the run follows the block.
std::vector<std::string> TakeBlockNotes(Console& console);

}  // namespace zorvant
