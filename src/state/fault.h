// The first arithmetic fault, and the checked operations that record it.
//
// Faults are found explicitly: a store that rounds to single precision or to a 16-bit integer
// checks its result, and a division checks its divisor. FaultCheck after the statement ends the
// program by unwinding to its top, which writes the error row (ShowErrorStop) and exits.
//
// Location numbers tell the places apart; each layer keeps its own range:
//   100-199 dialogue, 200-299 solver, 300-399 presentation.
// The console has none: it stops at the location its caller passes.
#pragma once

#include <cmath>
#include <cstdint>

#include "extended/extended.h"
#include "state/ending.h"

namespace zorvant {

enum ErrorNumber : int16_t {
  kErrorInvalid = 5,       // cursor placed off the screen; an invalid operation (a NaN stored)
  kErrorOverflow = 6,      // too large for the format it is stored in
  kErrorArraySize = 7,     // an array over 65,535 bytes, or no memory for it
  kErrorReallocated = 10,  // an array allocated a second time
  kErrorDivision = 11,     // division by zero, or 0 / 0
};

struct FaultRecord {
  int16_t PendingFault = 0;  // the first fault's error number; 0 while none is recorded
};

inline void RecordFault(FaultRecord& fault, int16_t number) {
  if (fault.PendingFault == 0) fault.PendingFault = number;
}

// Ends the program (ErrorStopUnwind) with the recorded fault's number if there is one, else
// with `number`.
[[noreturn]] void ErrorStop(FaultRecord& fault, int16_t number, int16_t location);

inline void FaultCheck(FaultRecord& fault, int16_t location) {
  if (fault.PendingFault != 0) [[unlikely]] {
    ErrorStop(fault, fault.PendingFault, location);
  }
}

// Rounds an extended value to single precision, nearest, ties to even. A result that does not
// round to a finite single (2^128 - 2^103 and up) is an overflow.
inline float StoreSingle(FaultRecord& fault, Extended value) {
  const float stored = static_cast<float>(value);
  if (!std::isfinite(stored)) [[unlikely]] {
    RecordFault(fault, std::isnan(stored) ? kErrorInvalid : kErrorOverflow);
  }
  return stored;
}

// Rounds straight from the extended value to the nearest integer, ties to even.
// A result out of -32768..32767, or not a number, is an overflow.
inline int16_t StoreInteger(FaultRecord& fault, Extended value) {
  // -32768.5 rounds to the even -32768; 32767.5 to 32768, which does not fit. NaN fails too.
  if (!(value >= Extended(-32768.5) && value < Extended(32767.5))) [[unlikely]] {
    RecordFault(fault, kErrorOverflow);
    return 0;
  }
  // Adding 1.5 x 2^63 leaves no bits below the units in the 64-bit significand, so the sum is
  // rounded to a whole number, nearest and ties to even; subtracting it again is exact.
  constexpr Extended kUnitsOnly = 0x1.8p63;
  const Extended rounded = (value + kUnitsOnly) - kUnitsOnly;
  return static_cast<int16_t>(rounded);
}

// numerator / denominator in the extended format; a zero divisor is fault 11 (0 / 0 too).
inline Extended CheckedDivide(FaultRecord& fault, Extended numerator, Extended denominator) {
  if (denominator == 0) [[unlikely]] {
    RecordFault(fault, kErrorDivision);
    return 0;
  }
  return numerator / denominator;
}

}  // namespace zorvant
