// An integer model of the 80-bit extended arithmetic and of single-precision stores, for checking
// the solver bit for bit without relying on the hardware's long double.
//
// A value is sign * mant * 2^exp with mant zero or in [2^63, 2^64): a 64-bit significand. Every
// operation is exact and then rounded to 64 bits, nearest, ties to even; a store rounds that
// again to 24 bits, as the program's arithmetic does.
#pragma once

#include <cstdint>

namespace zorvant::testing {

__extension__ typedef unsigned __int128 Wide;

struct Extended {
  bool negative = false;
  uint64_t mant = 0;
  int exp = 0;
};

int BitLength(Wide v);

// Rounds sign * (v + f) * 2^exp, with f in (0, 1) when `sticky` and 0 otherwise, to `bits`.
Extended RoundTo(bool negative, Wide v, bool sticky, int exp, int bits);

// A finite single; anything else is a domain_error.
Extended FromFloat(float value);

// The store into single precision: 24 bits, or below 2^-126 whole units of 2^-149 (a denormal,
// or zero with the sign); a result of 2^128 or more is a range_error.
float ToFloat(const Extended& x);

Extended Multiply(const Extended& a, const Extended& b);

Extended Add(Extended a, Extended b);

Extended Negate(Extended a);

Extended Subtract(const Extended& a, const Extended& b);

// 1 / b for a b that is a single value.
Extended Reciprocal(const Extended& b);

}  // namespace zorvant::testing
