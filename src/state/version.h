// The program's version: on the banner, after --version and in the samples file. The build
// sets it from the project's version, the one place it is written.
#pragma once

#include <string_view>

namespace zorvant {

inline constexpr std::string_view kVersion = ZORVANT_VERSION;

}  // namespace zorvant
