// A decimal number of a formula, correctly rounded to the extended format (nearest, ties to
// even, denormals included) by exact integer arithmetic: the same value in every build, where a
// library's reading could round otherwise or into another format.
#pragma once

#include <optional>
#include <string_view>

#include "extended/extended.h"

namespace zorvant {

// `text` is digits ["." [digits]] or "." digits, then optionally (E | e) [+ | -] digits.
// Nothing when the value rounds beyond the largest finite extended value.
std::optional<Extended> DecimalNumber(std::string_view text);

}  // namespace zorvant
