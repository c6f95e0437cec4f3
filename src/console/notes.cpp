/*
 * Passes notes to the listener and samples output; block_written decides whether samples notes are
 * held or written.
 */
#include "console/notes.h"

#include <utility>

#include "state/notes.h"

namespace zorvant {

void TellNote(Console& console, const std::string& text) {
  if (console.notes != nullptr) console.notes->Note(text);
  NoteInSamples(console, text);
}

void NoteInSamples(Console& console, const std::string& text) {
  if (console.samples == nullptr) return;
  if (console.block_written) {
    console.samples->WriteBlock(NoteComment(text));
  } else {
    console.block_notes.push_back(text);
  }
}

void BeginRunNotes(Console& console) {
  // Notes already held stay in block_notes and join the next block taken.
  console.block_written = false;
}

std::vector<std::string> TakeBlockNotes(Console& console) {
  console.block_written = true;
  // Empties the list, so no held note is returned twice.
  return std::exchange(console.block_notes, {});
}

}  // namespace zorvant
