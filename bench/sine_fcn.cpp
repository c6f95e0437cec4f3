// FCN as a user would compile it for a sine input, with the elementary layer's own sine: what
// the formula sin(T) is timed against (input_cost.cpp).
#include "elementary/elementary.h"
#include "solver/fcn.h"

namespace zorvant {

long double FCN(float T) {
  return static_cast<long double>(Sin(T).value);
}

}  // namespace zorvant
