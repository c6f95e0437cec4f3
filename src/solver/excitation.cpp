#include "solver/excitation.h"

#include "solver/fcn.h"

namespace zorvant {

namespace {
enum Location : int16_t {
  kStoreKindCode = 201,
  kStoreImpulse,
  kStoreImpulseEnd,
  kStoreStep,
  kStoreRamp,
  kStoreOther,
};

enum KindCode : int16_t { kStep = 2, kRamp = 3, kOther = 4 };  // every other code: the impulse
}  // namespace

void Excitation(ProgramState& s, FaultRecord& fault) {
  // Worked out afresh at every call; a kind out of the 16-bit range stops the first step.
  const int16_t kindcode = StoreInteger(fault, s.KIND);
  FaultCheck(fault, kStoreKindCode);

  switch (kindcode) {
    case kStep:
      s.EI = 1;
      FaultCheck(fault, kStoreStep);
      return;
    case kRamp:
      s.EI = StoreSingle(fault, static_cast<Extended>(s.T) * s.M);
      FaultCheck(fault, kStoreRamp);
      return;
    case kOther:
      s.EI = StoreSingle(fault, FCN(s.T));
      FaultCheck(fault, kStoreOther);
      return;
    default:
      // The impulse has area 1: 1 / DT over the first step, nothing after it.
      if (s.K < 1) {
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

}  // namespace zorvant
