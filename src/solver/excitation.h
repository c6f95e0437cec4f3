// The input signal at the current step: impulse, step, ramp or the input function, chosen by the
// rounded kind. The input function is the formula of --input when there is one, else the compiled
// FCN. Written once on a store policy (stores.h).
#pragma once

#include <cstdint>

#include "extended/extended.h"
#include "formula/formula.h"
#include "solver/fcn.h"
#include "solver/solve_locations.h"
#include "state/program_state.h"

namespace zorvant {

// The input the system is excited by, as the rounded kind code chooses it.
enum class InputKind : int16_t { kImpulse, kStep, kRamp, kOther };

// Rounds KIND to the kind code (a kind out of the 16-bit range stops here) and says
// which input it chooses.
template <typename Stores>
InputKind InputKindOf(const Stores& stores, ProgramState& s) {
  enum KindCode : int16_t { kStepCode = 2, kRampCode = 3, kOtherCode = 4 };
  const int16_t kindcode = stores.Integer(s.KIND);
  stores.Check(kStoreKindCode);
  switch (kindcode) {
    case kStepCode:
      return InputKind::kStep;
    case kRampCode:
      return InputKind::kRamp;
    case kOtherCode:
      return InputKind::kOther;
    default:
      return InputKind::kImpulse;  // every other code
  }
}

// Stores EI for the given kind, reading K, T, DT and M as needed; `input` is the formula of kind
// 4, or null for FCN. KIND does not change during a run, so a solve may work the kind out once
// and call this at every later step.
template <typename Stores>
void ExciteWith(const Stores& stores, InputKind kind, ProgramState& s, const Formula* input) {
  switch (kind) {
    case InputKind::kStep:
      s.EI = 1;
      stores.Check(kStoreStep);
      return;
    case InputKind::kRamp:
      s.EI = stores.Single(static_cast<Extended>(s.T) * s.M);
      stores.Check(kStoreRamp);
      return;
    case InputKind::kOther:
      if (input == nullptr) {
        s.EI = stores.Single(Extended(FCN(s.T)));
      } else {
        // The formula's first fault comes before the store's own, at the same location.
        const FormulaValue value = input->Evaluate(s.T);
        stores.Record(value.fault);
        s.EI = stores.Single(value.value);
      }
      stores.Check(kStoreOther);
      return;
    case InputKind::kImpulse:
      // The impulse has area 1: 1 / DT over the first step, nothing after it.
      if (s.K < 1) {
        s.EI = stores.Single(stores.Divide(1, s.DT));
        stores.Check(kStoreImpulse);
      }
      if (s.K >= 1) {
        s.EI = 0;
        stores.Check(kStoreImpulseEnd);
      }
      return;
  }
}

// EI in the written order: the kind code worked out afresh at every call. Reads KIND, K, T, DT
// and M.
template <typename Stores>
void Excitation(const Stores& stores, ProgramState& s, const Formula* input) {
  ExciteWith(stores, InputKindOf(stores, s), s, input);
}

}  // namespace zorvant
