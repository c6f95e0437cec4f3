// The input of kind 4: a function of time that a user replaces with their own.
#pragma once

namespace zorvant {

// Called once per step with the step's time; the result is rounded to single when stored.
long double FCN(float T);

}  // namespace zorvant
