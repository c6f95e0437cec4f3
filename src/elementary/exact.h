// The exact steps the elementary functions are built from: constants the format holds exactly,
// sums and products with their rounding errors, and scaling by powers of two.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "elementary/elementary.h"
#include "extended/extended.h"

namespace zorvant::elementary {

// An integer significand times a power of two (a double, exact): a constant that the hardware
// and the software type hold alike, with no literal of long double on the way.
constexpr Extended Hex(uint64_t significand, double power_of_two) {
  return static_cast<Extended>(significand) * static_cast<Extended>(power_of_two);
}

// A value as an unevaluated sum hi + lo, |lo| at most half an ulp of hi.
struct Pair {
  Extended hi;
  Extended lo;
};

// a + b exactly, whatever their magnitudes.
constexpr Pair TwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  const Extended b_part = s - a;
  return {s, (a - (s - b_part)) + (b - b_part)};
}

// a + b exactly, for |a| >= |b| (or a = 0).
constexpr Pair FastTwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  return {s, b - (s - a)};
}

// a as two halves of 32 bits each (Veltkamp), so that products of halves are exact.
constexpr Pair Split(Extended a) {
  const Extended t = a * Hex(0x100000001, 1);  // 2^32 + 1
  const Extended hi = t - (t - a);
  return {hi, a - hi};
}

// a * b exactly (Dekker), far from overflow and underflow.
constexpr Pair TwoProduct(Extended a, Extended b) {
  const Extended p = a * b;
  const Pair x = Split(a);
  const Pair y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

inline constexpr int kPowerBits = 14;  // |k| < 2^14 for the exponents of normal values

// 2^(2^i) and 2^-(2^i), i = 0..13, by squaring, every step exact.
constexpr std::array<Extended, kPowerBits> PowersOfTwo(Extended two_or_half) {
  std::array<Extended, kPowerBits> powers{};
  powers[0] = two_or_half;
  for (int i = 1; i < kPowerBits; ++i) powers[i] = powers[i - 1] * powers[i - 1];
  return powers;
}
inline constexpr std::array<Extended, kPowerBits> kPowers = PowersOfTwo(2);
inline constexpr std::array<Extended, kPowerBits> kInversePowers = PowersOfTwo(0.5);

// 2^k exactly, for |k| <= 16383.
constexpr Extended PowerOfTwo(int k) {
  const bool inverse = k < 0;
  const std::array<Extended, kPowerBits>& powers = inverse ? kInversePowers : kPowers;
  if (inverse) k = -k;
  Extended result = 1;
  for (int i = 0; k != 0; ++i, k >>= 1) {
    if ((k & 1) != 0) result *= powers[i];
  }
  return result;
}

inline constexpr Extended kSmallestNormal = PowerOfTwo(-16382);

// x * 2^k for any k: rounded once, where the result is a denormal, and infinite beyond the
// format's range, as long as the first step, x * 2^(+-16300) when |k| is larger, is exact (no
// denormal, no overflow): so for x of magnitude in [1/2, 2], and for the low part of a pair
// whose high part the same k brings into [1, 2).
constexpr Extended ScaleByPowerOfTwo(Extended x, int k) {
  constexpr int kStep = 16300;  // leaves x * 2^(+-kStep) a normal value
  if (k > kStep) {
    x *= PowerOfTwo(kStep);
    k -= kStep;
  } else if (k < -kStep) {
    x *= PowerOfTwo(-kStep);
    k += kStep;
  }
  return x * PowerOfTwo(k);
}

// A positive finite x as m * 2^e with m in [1, 2), exactly.
struct Decomposed {
  Extended m;
  int e;
};
constexpr Decomposed Decompose(Extended x) {
  int e = 0;
  if (x < kSmallestNormal) {  // a denormal: made normal first
    x *= PowerOfTwo(64);
    e = -64;
  }
  for (int i = kPowerBits - 1; i >= 0; --i) {
    if (x >= kPowers[i]) {
      x *= kInversePowers[i];
      e += 1 << i;
    } else if (x * kPowers[i] < 2) {
      x *= kPowers[i];
      e -= 1 << i;
    }
  }
  return {x, e};
}

// p(z) = c[0] + z (c[1] + z (c[2] + ...)), in that order.
template <std::size_t N>
constexpr Extended Horner(const std::array<Extended, N>& c, Extended z) {
  Extended sum = c[N - 1];
  for (std::size_t i = N - 1; i > 0; --i) sum = c[i - 1] + z * sum;
  return sum;
}

constexpr MathResult Value(Extended x) {
  return {x, MathFault::kNone};
}
constexpr MathResult Fault(MathFault fault) {
  return {0, fault};
}

}  // namespace zorvant::elementary
