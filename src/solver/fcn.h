// The input of kind 4: a function of time that a user replaces with their own.
#pragma once

namespace zorvant {

// Called once per step with the step's time; the result is rounded to single when stored. It
// enters the extended format first: unchanged on x86-64, rounded to nearest (ties to even) where
// long double is wider (the quad format of aarch64), exactly where it is narrower.
long double FCN(float T);

}  // namespace zorvant
