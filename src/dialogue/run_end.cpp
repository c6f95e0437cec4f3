#include "dialogue/run_end.h"

namespace zorvant {

std::vector<std::string> EndMessages(const RunEnd& end, bool error_row_in_sight) {
  std::vector<std::string> lines = end.failures;
  if (end.error_row && !error_row_in_sight) lines.push_back("zorvant: " + *end.error_row);
  if (end.ending == kInputEndedEnd) lines.emplace_back("zorvant: input ended");
  return lines;
}

}  // namespace zorvant
