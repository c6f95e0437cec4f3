// The 80-bit extended format that every expression of the program is worked in: a 64-bit
// significand with an explicit integer bit, a 15-bit exponent, rounding to nearest, ties to even.
#pragma once

#include <cfloat>

namespace zorvant {

using Extended = long double;
static_assert(LDBL_MANT_DIG == 64, "Extended must be the 80-bit extended format");

}  // namespace zorvant
