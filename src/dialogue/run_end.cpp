/*
 * Puts the failures first and adds at most three lines, so an end with nothing to report gives an
 * empty list.
 */
#include "dialogue/run_end.h"

#include "state/notes.h"

namespace zorvant {

std::vector<std::string> EndMessages(const RunEnd& end, bool error_row_in_sight, bool quiet) {
  std::vector<std::string> lines = end.failures;
  if (end.error_row && !error_row_in_sight) lines.push_back(*end.error_row);
  if (end.error_cause && !quiet) lines.push_back(NoteLine(*end.error_cause));
  if (end.ending == kInputEndedEnd) lines.emplace_back("input ended");
  return lines;
}

}  // namespace zorvant
