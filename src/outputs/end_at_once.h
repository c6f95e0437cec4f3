// The program's end at once, without a run: the usage, the version or a refusal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/ending.h"

namespace zorvant {

// Writes `out` to standard output and `messages` to standard error, then ends with `ending`;
// an `out` that cannot be written ends as a failure instead, which standard error tells.
Ending EndAtOnce(std::string_view out, const std::vector<std::string>& messages, Ending ending);

}  // namespace zorvant
