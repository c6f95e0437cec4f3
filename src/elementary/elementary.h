// The elementary functions of the extended format: each built from the format's own operations
// (+, -, *, /, comparisons, Floor, Abs), never the platform's mathematical library, so that the
// hardware and the software type give the same bits. Their accuracy against a multiple-precision
// reference is measured by the tests and shown in doc/elementary.md.
#pragma once

#include <cstdint>

#include "extended/extended.h"

namespace zorvant {

// What a function met; the caller turns it into the program's fault numbers (invalid operation
// 5, division by zero 11, overflow 6). Underflow is no fault.
enum class MathFault : int8_t { kNone, kInvalid, kDivision, kOverflow };

struct MathResult {
  Extended value;  // 0 when fault != kNone (never a NaN handed on)
  MathFault fault;
};

// A NaN argument is an invalid operation for every function; an infinite one is invalid for
// sin, cos and tan, gives +-pi/2 for atan, 0 for exp(-inf), and overflows where the result would
// be infinite (exp, log, sqrt of +inf).
MathResult Sin(Extended x);
MathResult Cos(Extended x);
MathResult Tan(Extended x);
MathResult Atan(Extended x);
MathResult Exp(Extended x);                // overflow above the format's range
MathResult Log(Extended x);                // log(0): kDivision; x < 0: kInvalid
MathResult Sqrt(Extended x);               // x < 0: kInvalid; correctly rounded
MathResult Power(Extended x, Extended y);  // x ^ y
Extended Pi();                             // pi rounded to the extended format

// False for an infinity and a NaN: x - x is 0 for every finite x, and not a number otherwise.
constexpr bool IsFinite(Extended x) {
  return x - x == 0;
}

}  // namespace zorvant
