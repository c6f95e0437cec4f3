/*
 * Sets the input value EI for the current step in two stages: KIND, rounded to a code, picks a
 * signal, and that signal's formula is stored in EI. K and T must already belong to this step,
 * since the impulse reads K while the ramp and FCN read T.
 */
#include "solver/excitation.h"

#include "solver/fcn.h"
#include "solver/solve_locations.h"

namespace zorvant {

namespace {
enum KindCode : int16_t { kStepCode = 2, kRampCode = 3, kOtherCode = 4 };
}  // namespace

// The check precedes the switch, so a KIND too large for 16 bits stops here instead of passing as
// an impulse.
Signal SignalOf(ProgramState& s, FaultRecord& fault) {
  const int16_t kindcode = StoreInteger(fault, s.KIND);
  FaultCheck(fault, kStoreKindCode);
  switch (kindcode) {
    case kStepCode:
      return Signal::kStep;
    case kRampCode:
      return Signal::kRamp;
    case kOtherCode:
      return Signal::kOther;
    default:
      return Signal::kImpulse;  // every other code
  }
}

void ExciteWith(Signal signal, ProgramState& s, FaultRecord& fault) {
  switch (signal) {
    case Signal::kStep:
      s.EI = 1;
      FaultCheck(fault, kStoreStep);
      return;
    case Signal::kRamp:
      // The product is formed in the extended format and rounded once, on storing.
      s.EI = StoreSingle(fault, static_cast<Extended>(s.T) * s.M);
      FaultCheck(fault, kStoreRamp);
      return;
    case Signal::kOther:
      s.EI = StoreSingle(fault, Extended(FCN(s.T)));
      FaultCheck(fault, kStoreOther);
      return;
    case Signal::kImpulse:
      // The impulse has area 1: 1 / DT over the first step, nothing after it.
      if (s.K < 1) {
        // DT = 0.01 gives EI = 100 at K = 0. One check covers both the division and the store.
        s.EI = StoreSingle(fault, CheckedDivide(fault, 1, s.DT));
        FaultCheck(fault, kStoreImpulse);
      }
      if (s.K >= 1) {
        s.EI = 0;
        FaultCheck(fault, kStoreImpulseEnd);
      }
      return;
  }
}

void Excitation(ProgramState& s, FaultRecord& fault) {
  // The kind code is worked out afresh at every call.
  ExciteWith(SignalOf(s, fault), s, fault);
}

}  // namespace zorvant
