// Whether every root of a real polynomial lies in the open left half plane: the first column of
// its Routh array, worked in the extended format.
#pragma once

#include <span>

#include "extended/extended.h"

namespace zorvant {

// p[0] s^n + p[1] s^(n-1) + ... + p[n], p[0] > 0. True when every entry of the Routh array's
// first column is above 0; an entry of 0 (a root on the imaginary axis, or a pair s = +-r) or
// below (a root to the right of it) is false.
bool RootsLeftOfTheAxis(std::span<const Extended> p);

}  // namespace zorvant
