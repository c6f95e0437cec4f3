// Where the dialogue can stop: each store, allocation and cursor placement its own location, the
// number the error row shows after "pgm-ctr:". Every number is written out: one moved changes
// what a user sees.
#pragma once

#include <cstdint>

namespace zorvant {

// The problem's and the run settings' entry.
enum EntryLocation : int16_t {
  kStoreKind = 110,
  kStoreSlope = 111,
  kStoreOrder = 112,
  kAllocateXSize = 113,
  kAllocateXMemory = 114,
  kAllocateXAgain = 115,
  kAllocateASize = 116,
  kAllocateAMemory = 117,
  kAllocateAAgain = 118,
  kAllocateBSize = 119,
  kAllocateBMemory = 120,
  kAllocateBAgain = 121,
  kStoreNumerator = 122,
  kStoreDenominator = 123,
  kStoreTimeLimit = 124,
  kStoreTimeStep = 125,
};

// The driver's.
enum DriverLocation : int16_t {
  kPlaceNewRunQuestion = 101,
};

}  // namespace zorvant
