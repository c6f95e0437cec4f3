// The program's version: on the banner, after --version and in the samples file.
#pragma once

#include <string_view>

namespace zorvant {

inline constexpr std::string_view kVersion = "1.0";

}  // namespace zorvant
