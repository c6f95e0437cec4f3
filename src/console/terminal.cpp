// placeholder
#include "console/terminal.h"

namespace zorvant {
// Writes through `error` without a null check: pass a string.
std::unique_ptr<Terminal> Terminal::Open(int, int, std::string* error) {
  *error = "zorvant: no terminal support yet";
  return nullptr;
}
}  // namespace zorvant
