#include "stability/stability.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "stability/hurwitz.h"

namespace zorvant {
namespace {

// B(s) with a positive leading coefficient. -B(s) has the same roots, and a negative leading
// coefficient would otherwise make the first column's first entry negative: -s - 1, whose root is
// -1, would be judged not stable.
std::vector<Extended> LeadingPositive(std::span<const float> b) {
  std::vector<Extended> p(b.begin(), b.end());
  if (!p.empty() && p[0] < 0) {
    for (Extended& x : p) x = -x;
  }
  return p;
}

// The step's recurrence has P(z) as its characteristic polynomial. Under s = (z - 1)/(c (z + 1)),
// c = h/2, which maps the inside of the unit circle onto the left half plane, P(z) divided by
// (z + 1)^(N + 1) becomes, up to the positive factor 2/c^N, the polynomial of degree N + 1
//   G(s) = (1 - c s) B(s) + 2 b0 c s^(N + 1)
//        = c b0 s^(N+1) + (b0 - c b1) s^N + (b1 - c b2) s^(N-1) + ... + (b(N-1) - c bN) s + bN.
// Neither z = 1 nor z = -1 is ever a root of P (P(-1) = -b0 (-2)^N, P(1) = bN h^N), so P is
// stable exactly when G is. G's roots lie near B's and near -1/c, never in the cluster near
// z = 1 that P's coefficients lose the roots in.
bool StepStable(const std::vector<Extended>& b, Extended h) {
  const Extended c = Extended(0.5) * h;
  const std::size_t n = b.size() - 1;
  std::vector<Extended> g(n + 2);
  g[0] = c * b[0];
  for (std::size_t i = 1; i <= n; ++i) g[i] = b[i - 1] - c * b[i];
  g[n + 1] = b[n];
  return RootsLeftOfTheAxis(g);
}

// The scan's ratio: an unstable stretch of steps narrower than this below the first stable one
// found could be passed over.
constexpr int kScanStepsPerOctave = 8;
constexpr double kScanRatio = 1.0905077326652577;  // 2^(1/8)
constexpr int kMostOctaves = 2000;  // far beyond any float coefficients' range of scales
constexpr int kBisections = 80;     // down to adjacent values from any bracket of the scan

struct Bracket {
  Extended stable;
  Extended beyond;
};

// Two steps an eighth of an octave apart, the smaller stable and the larger not, with every
// step of the scan below them stable.
Bracket Scan(const std::vector<Extended>& b) {
  // A start near the boundary: twice b0/b1, the first order's boundary exactly (b1 > 0 in a
  // stable system). Halve until the step is stable: every small enough step is.
  Bracket bracket{Extended(2) * b[0] / b[1], 0};
  for (int i = 0; i < kMostOctaves && !StepStable(b, bracket.stable); ++i) {
    bracket.stable = bracket.stable * Extended(0.5);
  }
  // Up from there, an eighth of an octave at a time, to the first step that is not stable.
  const Extended ratio = kScanRatio;
  for (int i = 0; i < kMostOctaves * kScanStepsPerOctave; ++i) {
    bracket.beyond = bracket.stable * ratio;
    if (!StepStable(b, bracket.beyond)) break;
    bracket.stable = bracket.beyond;
  }
  return bracket;
}

float FloatOfBits(uint32_t bits) {
  return BitCast<float>(bits);
}

// The smallest float step in the bracket that is not stable: the positive floats in order are
// their bits in order. A run's step is a float; and the boundary so found reads as its digits
// say where they are few: h* of s + 50 is 0.04, whose nearest extended value lies below it and
// is not stable, whose float above it is the one found.
Extended SmallestFloatBeyond(const std::vector<Extended>& b, Bracket bracket) {
  auto stable = BitCast<uint32_t>(static_cast<float>(bracket.stable));
  if (Extended(FloatOfBits(stable)) > bracket.stable) --stable;
  auto beyond = BitCast<uint32_t>(static_cast<float>(bracket.beyond));
  if (Extended(FloatOfBits(beyond)) < bracket.beyond) ++beyond;
  while (beyond - stable > 1) {
    const uint32_t middle = stable + (beyond - stable) / 2;
    (StepStable(b, Extended(FloatOfBits(middle))) ? stable : beyond) = middle;
  }
  return FloatOfBits(beyond);
}

// Outside the floats' range: the smallest extended step found not stable.
Extended SmallestExtendedBeyond(const std::vector<Extended>& b, Bracket bracket) {
  for (int i = 0; i < kBisections; ++i) {
    const Extended middle = (bracket.stable + bracket.beyond) * Extended(0.5);
    if (middle == bracket.stable || middle == bracket.beyond) break;
    (StepStable(b, middle) ? bracket.stable : bracket.beyond) = middle;
  }
  return bracket.beyond;
}

Extended Boundary(const std::vector<Extended>& b) {
  const Bracket bracket = Scan(b);
  const bool floats = bracket.stable >= Extended(std::numeric_limits<float>::min()) &&
                      bracket.beyond <= Extended(std::numeric_limits<float>::max());
  return floats ? SmallestFloatBeyond(b, bracket) : SmallestExtendedBeyond(b, bracket);
}

// A step so short that the recurrence differs from B(s) itself only at the rounding's level: its
// c b1/b0 is 2^-52. A root of B(s) on the imaginary axis whose Routh entry came out as a
// rounding's residue above 0 shows here: the recurrence is not stable even at this step. A
// stable system's boundary lies above it: a pair's c* b1/b0 is 2 zeta^2, so only a damping below
// about 1e-8, which 80 bits cannot tell from none at this order of terms, is judged not stable.
Extended RoundingLevelStep(const std::vector<Extended>& b) {
  const Extended kRoundingLevel = Extended(0x1p-52);
  return Extended(2) * kRoundingLevel * b[0] / b[1];
}

}  // namespace

SystemVerdict JudgeSystem(std::span<const float> b) {
  if (b.size() <= 1) return SystemVerdict::kStable;
  if (static_cast<int>(b.size()) - 1 > kLargestJudgedOrder) return SystemVerdict::kNotJudged;
  const std::vector<Extended> p = LeadingPositive(b);
  const bool stable = RootsLeftOfTheAxis(p) && StepStable(p, RoundingLevelStep(p));
  return stable ? SystemVerdict::kStable : SystemVerdict::kNotStable;
}

StepVerdict JudgeStep(std::span<const float> b, Extended h) {
  const std::vector<Extended> p = LeadingPositive(b);
  return {!StepStable(p, h), Boundary(p)};
}

}  // namespace zorvant
