#include "console/fault.h"

namespace zorvant {

void ErrorStop(FaultRecord& fault, int16_t number, int16_t location) {
  const int16_t shown = fault.pending != 0 ? fault.pending : number;
  fault.pending = 0;
  throw ErrorStopUnwind{shown, location};
}

int16_t StoreInteger(FaultRecord& fault, long double value) {
  // The default rounding mode is to nearest, ties to even; nearbyint keeps it.
  const long double rounded = std::nearbyint(value);
  if (!(rounded >= -32768.0L && rounded <= 32767.0L)) {
    RecordFault(fault, kErrorOverflow);
    return 0;
  }
  return static_cast<int16_t>(rounded);
}

}  // namespace zorvant
