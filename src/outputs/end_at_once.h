// The program's end at once, without a run: the usage, the version or a refusal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/ending.h"

namespace zorvant {

// Writes `out` to standard output and the refusal, when there is one, to standard error with
// `hint` after it, then ends with `ending`; an `out` that cannot be written ends as a failure
// instead, which standard error tells.
Ending EndAtOnce(std::string_view out, const std::optional<std::string>& refusal,
                 std::string_view hint, Ending ending);

}  // namespace zorvant
