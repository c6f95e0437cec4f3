// Where a solve can stop: every store and comparison of a step has its own location.
#pragma once

#include <cstdint>

namespace zorvant {

enum SolveLocation : int16_t {
  kStoreTime = 210,
  kClearSum,
  kStoreSum,
  kStoreHighest,
  kStoreState,
  kStorePrevious,
  kStoreLastPrevious,
  kClearSample,
  kStoreSample,
  kCompareMax,
  kStoreMax,
  kStoreMaxTime,
  kCompareMin,
  kStoreMin,
  kStoreMinTime,
};

}  // namespace zorvant
