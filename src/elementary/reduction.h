// Argument reduction for sin, cos and tan: x = n pi/2 + r with |r| about pi/4 at most, r as a
// pair accurate far beyond the format's precision, so that no cancellation near a multiple of
// pi/2 costs accuracy.
#pragma once

#include "elementary/exact.h"
#include "extended/extended.h"

namespace zorvant::elementary {

struct Reduced {
  Pair r;
  int quadrant;  // n mod 4, 0..3
};

// For finite x.
Reduced ReduceByHalfPi(Extended x);

}  // namespace zorvant::elementary
