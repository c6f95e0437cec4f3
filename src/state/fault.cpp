/*
 * Throws the stop, first emptying the fault record.
 */
#include "state/fault.h"

namespace zorvant {

void ErrorStop(FaultRecord& fault, int16_t number, int16_t location) {
  const int16_t shown = fault.PendingFault != 0 ? fault.PendingFault : number;
  // `shown` already holds the number.
  fault.PendingFault = 0;
  throw ErrorStopUnwind{shown, location};
}

}  // namespace zorvant
