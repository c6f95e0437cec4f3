#include "outputs/end_at_once.h"

#include <cstdio>

#include "outputs/standard_error.h"

namespace zorvant {

Ending EndAtOnce(std::string_view out, const std::vector<std::string>& messages, Ending ending) {
  std::fwrite(out.data(), 1, out.size(), stdout);
  TellStandardError(messages);
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    TellStandardError("zorvant: cannot write to standard output");
    return kFailureEnd;
  }
  return ending;
}

}  // namespace zorvant
