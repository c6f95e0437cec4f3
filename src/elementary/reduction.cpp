#include "elementary/reduction.h"

#include <array>
#include <cstdint>

#include "elementary/constants.h"
#include "elementary/exact.h"
#include "elementary/two_over_pi.h"

namespace zorvant::elementary {
namespace {

constexpr Extended kQuarterPi = kHalfPiHi * 0.5;
constexpr Extended kTwoOverPi = Hex(0xA2F9836E4E44152A, 0x1p-64);
// pi/2 in four parts, the first three of 44 bits: n times each is exact for |n| < 2^20.
constexpr Extended kHalfPi1 = Hex(0xC90FDAA2217, 0x1p-43);
constexpr Extended kHalfPi2 = -Hex(0xE7B9676733B, 0x1p-88);
constexpr Extended kHalfPi3 = Hex(0xB80DC1CD129, 0x1p-135);
constexpr Extended kHalfPi4 = Hex(0x93822299F31D0083, 0x1p-205);
// Below this the parts above reduce exactly; at and above it the digits of 2/pi do.
constexpr Extended kCodyWaiteLimit = Hex(1, 0x1p20);

constexpr Extended kTwo32 = Hex(1, 0x1p32);
constexpr Extended kInverseTwo32 = Hex(1, 0x1p-32);

int QuadrantOf(Extended n) {  // n mod 4 of a whole n, for any sign
  return static_cast<int16_t>(n - 4 * Floor(n * 0.25));
}

// |x| < 2^20: n = nearest(x 2/pi), and x - n pi/2 in parts, each product exact, the sums kept
// as pairs.
Reduced CodyWaite(Extended x) {
  const Extended n = Floor(x * kTwoOverPi + 0.5);
  const Extended t1 = x - n * kHalfPi1;  // exact
  const Pair t2 = TwoSum(t1, -(n * kHalfPi2));
  const Pair t3 = TwoSum(t2.hi, -(n * kHalfPi3));
  const Extended lo = (t2.lo + t3.lo) - n * kHalfPi4;
  return {FastTwoSum(t3.hi, lo), QuadrantOf(n)};
}

// |x| >= 2^20: x = M 2^G with M a 64-bit integer, in two 32-bit halves X1 2^32 + X2. The product
// with 2/pi's 32-bit digits is worked as whole numbers per level of 32 bits (level m has weight
// 2^(G - 32 m)); the levels whose weight is a multiple of 4 drop out, and the next eight give
// the quadrant and the fraction, to about 2^-220.
constexpr int kLevels = 8;

Extended Digit(int k) {
  return k >= 0 && k < static_cast<int>(kTwoOverPiDigits.size()) ? Extended(kTwoOverPiDigits[k])
                                                                 : Extended(0);
}

Reduced PayneHanek(Extended a) {  // a = |x|
  const Decomposed d = Decompose(a);
  const int g = d.e - 63;
  const Extended m = d.m * Hex(1, 0x1p63);  // the integer M
  const Extended x1 = Floor(m * kInverseTwo32);
  const Extended x2 = m - x1 * kTwo32;

  // The first level whose weight is below 4 (level -1 holds the high halves of level 0):
  // floor((g - 2) / 32) + 1, for g >= -43.
  const int top = (g - 2 + 64) / 32 - 1;
  // A product below 2^64 as its high and low 32 bits, both whole.
  struct Halves {
    Extended high, low;
  };
  auto halves = [](Extended product) {
    const Extended high = Floor(product * kInverseTwo32);
    return Halves{high, product - high * kTwo32};
  };
  std::array<Extended, kLevels> level{};
  for (int i = 0; i < kLevels; ++i) {
    const int l = top + i;
    // Level l gets the low halves of X1 d[l] and X2 d[l - 1], the high halves of X1 d[l + 1]
    // and X2 d[l].
    level[i] = halves(x1 * Digit(l)).low + halves(x2 * Digit(l - 1)).low +
               halves(x1 * Digit(l + 1)).high + halves(x2 * Digit(l)).high;
  }
  for (int i = kLevels - 1; i > 0; --i) {  // carries up, every level below 2^32
    const Extended carry = Floor(level[i] * kInverseTwo32);
    level[i] -= carry * kTwo32;
    level[i - 1] += carry;
  }
  // Weights: the top level's is 2^(g - 32 top), in [2^-30, 2^1]; each next one 2^-32 smaller.
  const int weight = g - 32 * top;
  auto value = [&](int i) { return level[i] * PowerOfTwo(weight - 32 * i); };
  // The top level modulo 4, in [-2, 2), and the next level: their sum, in [-2, 4), is exact in
  // 64 bits; n is its nearest whole number.
  Extended head = value(0) - 4 * Floor(value(0) * 0.25);
  if (head >= 2) head -= 4;
  head += value(1);
  const Extended n = Floor(head + 0.5);
  const Extended f = head - n;  // in [-1/2, 1/2), exact
  const Pair fraction = TwoSum(f, value(2) + value(3));
  const Extended rest = (value(4) + value(5)) + (value(6) + value(7));
  const Pair sum = FastTwoSum(fraction.hi, fraction.lo + rest);
  // r = fraction * pi/2.
  const Pair p = TwoProduct(sum.hi, kHalfPiHi);
  const Extended lo = p.lo + (sum.hi * kHalfPiLo + sum.lo * kHalfPiHi);
  return {FastTwoSum(p.hi, lo), QuadrantOf(n)};
}

}  // namespace

Reduced ReduceByHalfPi(Extended x) {
  const Extended a = Abs(x);
  if (a <= kQuarterPi) return {{x, 0}, 0};
  if (a < kCodyWaiteLimit) return CodyWaite(x);
  const Reduced reduced = PayneHanek(a);
  if (x > 0) return reduced;
  return {{-reduced.r.hi, -reduced.r.lo}, (4 - reduced.quadrant) % 4};
}

}  // namespace zorvant::elementary
