// The error stop a call raises, caught where the program's top would catch it.
#pragma once

#include <optional>
#include <ostream>

#include "state/fault.h"

namespace zorvant {

inline bool operator==(const ErrorStopUnwind& a, const ErrorStopUnwind& b) {
  return a.number == b.number && a.location == b.location;
}

inline void PrintTo(const ErrorStopUnwind& stop, std::ostream* os) {
  *os << "error " << stop.number << " at " << stop.location;
}

namespace testing {

// Runs `call`; the stop it raised, or empty when it returned.
template <typename Call>
std::optional<ErrorStopUnwind> StopRaisedBy(Call&& call) {
  try {
    call();
  } catch (const ErrorStopUnwind& stop) {
    return stop;
  }
  return std::nullopt;
}

}  // namespace testing
}  // namespace zorvant
