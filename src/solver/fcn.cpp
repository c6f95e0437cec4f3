// The input function for input kind 4. Replace the body with your own function of time T,
// or build with -DZORVANT_FCN_SOURCE=/path/to/your_fcn.cpp.
#include "solver/fcn.h"

namespace zorvant {

long double FCN(float /*T*/) {
  return 1;
}

}  // namespace zorvant
