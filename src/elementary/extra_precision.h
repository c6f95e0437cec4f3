// log and exp with a pair on the side that x ^ y needs: log(x) within 2^-110 of it and 2^-88
// besides (the rounding of its series' terms beyond u^2, which weigh most near 1), and exp of a
// pair, so that exp(y log x) loses nothing to the product's magnitude.
#pragma once

#include "elementary/elementary.h"
#include "elementary/exact.h"

namespace zorvant::elementary {

// log(x) for a finite x > 0.
Pair LogOfPositive(Extended x);

// exp(t.hi + t.lo), |t.lo| at most half an ulp of t.hi; t.hi not a NaN.
MathResult ExpOfPair(Pair t);

}  // namespace zorvant::elementary
