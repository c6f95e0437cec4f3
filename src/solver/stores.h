// How a step stores what it computes. The step is written once (step_arithmetic.h and the forms
// built on it) on one of these policies: the program's checked stores, the one pass's stores
// that only record a fault, or plain roundings that look for none.
#pragma once

#include <cstdint>

#include "extended/extended.h"
#include "state/fault.h"

namespace zorvant {

// The program's: every store rounded and checked; a fault is recorded, and the check after the
// statement stops the program there.
struct CheckedStores {
  FaultRecord& fault;
  float Single(Extended value) const { return StoreSingle(fault, value); }
  int16_t Integer(Extended value) const { return StoreInteger(fault, value); }
  Extended Divide(Extended numerator, Extended denominator) const {
    return CheckedDivide(fault, numerator, denominator);
  }
  // A fault found by the input formula (0 for none).
  void Record(int16_t number) const {
    if (number != 0) RecordFault(fault, number);
  }
  void Check(int16_t location) const { FaultCheck(fault, location); }
};

// The one pass's: a fault is recorded but not stopped at, so that the step that raised it can
// be run again in the written order, which stops at the first.
struct StoresAside : CheckedStores {
  void Check(int16_t /*location*/) const {}
};

// The same roundings with no fault looked for: the benchmarks' floor, and what the dialogue
// uses to learn a value the solve will store (the kind of input) without stopping there.
struct PlainStores {
  float Single(Extended value) const { return static_cast<float>(value); }
  int16_t Integer(Extended value) const {
    FaultRecord unread;  // the rounding is the program's; its range is not looked at
    return StoreInteger(unread, value);
  }
  Extended Divide(Extended numerator, Extended denominator) const {
    return numerator / denominator;
  }
  void Record(int16_t /*number*/) const {}
  void Check(int16_t /*location*/) const {}
};

}  // namespace zorvant
