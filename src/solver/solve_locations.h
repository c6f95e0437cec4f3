// Where a solve can stop: every store and comparison of a step has its own location.
#pragma once

#include <cstdint>

namespace zorvant {

// The excitation's.
enum ExcitationLocation : int16_t {
  kStoreKindCode = 201,
  kStoreImpulse,
  kStoreImpulseEnd,
  kStoreStep,
  kStoreRamp,
  kStoreOther,
};

// The step's own.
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
