/*
 * Writes through stdio, where a failed write may show only at the flush, whose result can replace
 * the given ending.
 */
#include "outputs/end_at_once.h"

#include <cstdio>

#include "outputs/standard_error.h"

namespace zorvant {

Ending EndAtOnce(std::string_view out, const std::optional<std::string>& refusal,
                 std::string_view hint, Ending ending) {
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (refusal) {
    TellStandardError(*refusal);
    HintOnStandardError(hint);
  }
  // ferror also catches a failure during the fwrite above.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    TellStandardError("cannot write to standard output");
    return kFailureEnd;
  }
  return ending;
}

}  // namespace zorvant
