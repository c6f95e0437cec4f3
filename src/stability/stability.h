// Whether a run's numbers can be trusted to die away: the system's own stability, and the step's,
// the recurrence of the solve at a given step. Both are judged in the extended format from the
// stored coefficients alone, the same on every build.
#pragma once

#include <span>

#include "extended/extended.h"

namespace zorvant {

// The largest order at which both judgements are made; above it no judgement is made. It is the
// largest order at which the boundary is held to exact rational arithmetic.
inline constexpr int kLargestJudgedOrder = 40;

enum class SystemVerdict { kStable, kNotStable, kNotJudged };

// B(s) = b[0] s^N + ... + b[N], as stored (highest power first, b[0] != 0). Stable when every
// root has a negative real part; a root on the imaginary axis (1/s, 1/(s^2 + 1)) is not stable.
// Order 0 (b[0] alone, no root) is stable; an order above kLargestJudgedOrder is not judged.
// The Routh array is worked in the extended format, where a first-column entry that is 0 exactly
// can come out as a rounding's residue above 0 ((s + 1)^8 (s^2 + 1), its coefficients exact); so
// the recurrence at a step of the rounding's level is judged too, which finds such a root. A pair
// damped by less than about 1e-8 is judged not stable by it: 80 bits cannot tell it from none.
SystemVerdict JudgeSystem(std::span<const float> b);

struct StepVerdict {
  bool beyond = false;  // a root of the recurrence's P(z) on or outside the unit circle at h
  // h*, the smallest step at which a root of P(z) reaches the unit circle: the smallest float
  // step that is beyond (a run's step is a float), so h* itself or within a float's last bit
  // above it (the smallest extended step beyond where h* lies outside the floats' range).
  Extended boundary = 0;
};

// Only for a system that JudgeSystem calls stable, of order 1 to kLargestJudgedOrder, and a
// step h above 0.
StepVerdict JudgeStep(std::span<const float> b, Extended h);

}  // namespace zorvant
