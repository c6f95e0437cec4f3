// What the page's status line says of how the run ended, beside the exit status.
#pragma once

#include <string_view>

#include "state/ending.h"

namespace zorvant {

std::string_view EndingText(Ending ending);

}  // namespace zorvant
