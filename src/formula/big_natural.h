// An unsigned integer of any size, with only what the exact reading of a decimal number needs.
#pragma once

#include <cstdint>
#include <vector>

namespace zorvant {

class BigNatural {
 public:
  BigNatural() = default;  // 0
  explicit BigNatural(uint32_t value);

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const;
  bool Bit(int index) const;
  // True when a bit below `index` is set.
  bool AnyBitBelow(int index) const;
  // Bits index .. index + 63 as a number (those beyond the top are 0).
  uint64_t BitsFrom(int index) const;

  // *this = *this * factor + addend.
  void MultiplyAdd(uint32_t factor, uint32_t addend);
  void MultiplyByPowerOfTen(int exponent);
  void ShiftLeft(int bits);
  void SetBit(int index);
  // *this -= other, for other <= *this.
  void Subtract(const BigNatural& other);

  friend int Compare(const BigNatural& a, const BigNatural& b);

 private:
  void Trim();
  std::vector<uint32_t> limbs_;  // least significant first, no leading zero limb
};

// `numerator` / `denominator` (not 0), rounded down, and whether a remainder is left.
struct Quotient {
  BigNatural value;
  bool inexact;
};
Quotient Divide(BigNatural numerator, const BigNatural& denominator);

}  // namespace zorvant
