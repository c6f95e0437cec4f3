// The 80-bit extended format that every expression of the program is worked in: a 64-bit
// significand with an explicit integer bit, a 15-bit exponent, rounding to nearest, ties to even.
//
// Where long double is that format (x86-64) the hardware works it; elsewhere, or when built with
// -DZORVANT_SOFT_EXTENDED=ON, the software type does, with the same results bit for bit. Code
// writes both alike: Extended(x) or static_cast<Extended>(x) for a conversion, +, -, *, /,
// comparisons, Floor and Abs.
#pragma once

#include <cfloat>
#include <cmath>

#include "extended/soft_extended.h"

namespace zorvant {

#ifdef ZORVANT_SOFT_EXTENDED
using Extended = SoftExtended;
#else
static_assert(
    LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
    "long double is not the 80-bit extended format: build with -DZORVANT_SOFT_EXTENDED=ON");
using Extended = long double;

inline Extended Floor(Extended x) {
  return std::floor(x);
}
inline Extended Abs(Extended x) {
  return std::fabs(x);
}
#endif

}  // namespace zorvant
