#include "console/number_text.h"

namespace zorvant {
std::string NumberText(float value) { return " " + std::to_string(value) + " "; }  // placeholder
std::string NumberText(int32_t value) {                                          // placeholder
  return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}
}  // namespace zorvant
