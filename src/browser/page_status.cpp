/*
 * Maps an ending's kind, and for a signal its number, to a fixed phrase. The views refer to string
 * literals, so callers may keep them.
 */
#include "browser/page_status.h"

#include <csignal>

namespace zorvant {

std::string_view EndingText(Ending ending) {
  switch (ending.kind) {
    case EndingKind::kNormal:
      return "the dialogue ended";
    case EndingKind::kFailure:
      return "an error stop, or an output failed";
    case EndingKind::kUsage:
      return "a refusal at start";
    case EndingKind::kInputEnded:
      return "the keys ran out";
    case EndingKind::kInternalError:
      return "an internal error";
    case EndingKind::kSignal:
      // The page's keys give only these two (browser/web_keys.h).
      if (ending.signal == SIGINT) return "Ctrl-C (as SIGINT)";
      if (ending.signal == SIGQUIT) return "Ctrl-\\ (as SIGQUIT)";
      return "a signal";
  }
  // Reached only when the kind holds a value outside the cases above.
  return "an internal error";
}

}  // namespace zorvant
