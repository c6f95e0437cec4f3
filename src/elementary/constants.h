// The constants that more than one function uses, each an integer times a power of two
// (tests/data/elementary/constants.py prints them).
#pragma once

#include "elementary/exact.h"

namespace zorvant::elementary {

// pi/2 as a pair.
inline constexpr Extended kHalfPiHi = Hex(0xC90FDAA22168C235, 0x1p-63);
inline constexpr Extended kHalfPiLo = -Hex(0xECE675D1FC8F8CBB, 0x1p-129);
// ln 2 as a pair whose first part has 49 bits: e times it is exact for |e| < 2^15.
inline constexpr Extended kLn2Hi = Hex(0x162E42FEFA39F, 0x1p-49);
inline constexpr Extended kLn2Lo = -Hex(0xCA86C3898CFF81A1, 0x1p-117);
inline constexpr Extended kSqrt2 = Hex(0xB504F333F9DE6484, 0x1p-63);

}  // namespace zorvant::elementary
