// The input signal at the current step: impulse, step, ramp or FCN, chosen by the rounded kind.
// Written once on a store policy (stores.h).
#pragma once

#include <cstdint>

#include "extended/extended.h"
#include "solver/fcn.h"
#include "solver/solve_locations.h"
#include "state/program_state.h"

namespace zorvant {

enum class Signal : int16_t { kImpulse, kStep, kRamp, kOther };

// Rounds KIND to the kind code (a kind out of the 16-bit range stops here) and names its signal.
template <typename Stores>
Signal SignalOf(const Stores& stores, ProgramState& s) {
  enum KindCode : int16_t { kStepCode = 2, kRampCode = 3, kOtherCode = 4 };
  const int16_t kindcode = stores.Integer(s.KIND);
  stores.Check(kStoreKindCode);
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

// Stores EI for the given signal, reading K, T, DT and M as needed. KIND does not change during a
// run, so a solve may work the signal out once and call this at every later step.
template <typename Stores>
void ExciteWith(const Stores& stores, Signal signal, ProgramState& s) {
  switch (signal) {
    case Signal::kStep:
      s.EI = 1;
      stores.Check(kStoreStep);
      return;
    case Signal::kRamp:
      s.EI = stores.Single(static_cast<Extended>(s.T) * s.M);
      stores.Check(kStoreRamp);
      return;
    case Signal::kOther:
      s.EI = stores.Single(Extended(FCN(s.T)));
      stores.Check(kStoreOther);
      return;
    case Signal::kImpulse:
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
void Excitation(const Stores& stores, ProgramState& s) {
  ExciteWith(stores, SignalOf(stores, s), s);
}

}  // namespace zorvant
