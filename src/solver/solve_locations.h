// Where a solve can stop: every store and comparison of a step has its own location, the number
// the error row shows after "pgm-ctr:". Every number is written out: one moved changes what a
// user sees.
#pragma once

#include <cstdint>

namespace zorvant {

// The excitation's.
enum ExcitationLocation : int16_t {
  kStoreKindCode = 201,
  kStoreImpulse = 202,
  kStoreImpulseEnd = 203,
  kStoreStep = 204,
  kStoreRamp = 205,
  kStoreOther = 206,
};

// The step's own.
enum SolveLocation : int16_t {
  kStoreTime = 210,
  kClearSum = 211,
  kStoreSum = 212,
  kStoreHighest = 213,
  kStoreState = 214,
  kStorePrevious = 215,
  kStoreLastPrevious = 216,
  kClearSample = 217,
  kStoreSample = 218,
  kCompareMax = 219,
  kStoreMax = 220,
  kStoreMaxTime = 221,
  kCompareMin = 222,
  kStoreMin = 223,
  kStoreMinTime = 224,
};

}  // namespace zorvant
