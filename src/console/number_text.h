// The one textual form of every number the program shows: a sign character (blank or "-"),
// up to 16 significant digits, and one trailing blank.
#pragma once

#include <cstdint>
#include <string>

namespace zorvant {

// Whole numbers below 10^16 with all digits; otherwise 16 correctly rounded significant digits,
// fixed for 0.1 <= |v| < 10^16 (no 0 before the point), else d.dddE+ddd; trailing zeros and a
// bare point removed. Not finite values never reach it (their stores fault first).
std::string NumberText(float value);
std::string NumberText(int32_t value);

}  // namespace zorvant
