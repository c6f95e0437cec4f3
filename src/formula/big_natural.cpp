/*
 * Holds an unsigned integer of any size as 32-bit limbs, least significant first, with zero as no
 * limbs at all. BitLength, IsZero and Compare rely on a nonzero top limb, so MultiplyAdd and
 * Subtract, which can leave zeros there, end in Trim. Divide works on its own copy of the
 * numerator, combining ShiftLeft, Compare, Subtract and SetBit.
 */
#include "formula/big_natural.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace zorvant {

namespace {
constexpr int kLimbBits = 32;

std::size_t LimbOf(int bit) {
  return static_cast<std::size_t>(bit / kLimbBits);
}
}  // namespace

BigNatural::BigNatural(uint32_t value) {
  if (value != 0) limbs_.push_back(value);
}

int BigNatural::BitLength() const {
  if (limbs_.empty()) return 0;
  // Limbs below the top count 32 bits each, the top one just up to its highest set bit: limbs {0,
  // 5} give 32 + 3 = 35.
  return static_cast<int>(limbs_.size() - 1) * kLimbBits + std::bit_width(limbs_.back());
}

bool BigNatural::Bit(int index) const {
  if (index < 0 || LimbOf(index) >= limbs_.size()) return false;
  return ((limbs_[LimbOf(index)] >> (index % kLimbBits)) & 1U) != 0;
}

bool BigNatural::AnyBitBelow(int index) const {
  if (index <= 0) return false;
  const std::size_t whole = std::min(LimbOf(index), limbs_.size());
  for (std::size_t i = 0; i < whole; ++i) {
    if (limbs_[i] != 0) return true;
  }
  if (whole < limbs_.size() && index % kLimbBits != 0) {
    const uint32_t mask = (uint32_t{1} << (index % kLimbBits)) - 1;
    return (limbs_[whole] & mask) != 0;
  }
  return false;
}

uint64_t BigNatural::BitsFrom(int index) const {
  uint64_t bits = 0;
  for (int i = 63; i >= 0; --i) bits = (bits << 1) | (Bit(index + i) ? 1U : 0U);
  return bits;
}

void BigNatural::MultiplyAdd(uint32_t factor, uint32_t addend) {
  uint64_t carry = addend;
  for (uint32_t& limb : limbs_) {
    // Fits 64 bits even at its largest: (2^32 - 1)^2 + (2^32 - 1) = 2^64 - 2^32.
    const uint64_t product = uint64_t{limb} * factor + carry;
    limb = static_cast<uint32_t>(product);
    carry = product >> kLimbBits;
  }
  // Zero has no limbs, so the loop does nothing and the addend becomes the number.
  if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  Trim();
}

void BigNatural::MultiplyByPowerOfTen(int exponent) {
  constexpr uint32_t kBillion = 1'000'000'000;
  for (; exponent >= 9; exponent -= 9) MultiplyAdd(kBillion, 0);
  uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 10;
  MultiplyAdd(rest, 0);
}

void BigNatural::ShiftLeft(int bits) {
  if (limbs_.empty() || bits <= 0) return;
  limbs_.insert(limbs_.begin(), LimbOf(bits), 0);
  const int part = bits % kLimbBits;
  // Whole limbs are done; the carry below would shift by 32, which is undefined for a 32-bit limb.
  if (part == 0) return;
  uint32_t carry = 0;
  for (uint32_t& limb : limbs_) {
    const uint32_t next = limb >> (kLimbBits - part);
    limb = (limb << part) | carry;
    carry = next;
  }
  if (carry != 0) limbs_.push_back(carry);
}

void BigNatural::SetBit(int index) {
  if (LimbOf(index) >= limbs_.size()) limbs_.resize(LimbOf(index) + 1, 0);
  limbs_[LimbOf(index)] |= uint32_t{1} << (index % kLimbBits);
}

void BigNatural::Subtract(const BigNatural& other) {
  int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    int64_t difference = int64_t{limbs_[i]} - borrow;
    if (i < other.limbs_.size()) difference -= other.limbs_[i];
    // A negative difference borrows 2^32 from the next limb: 0 - 1 stores 2^32 - 1 and carries a
    // borrow of 1.
    borrow = difference < 0 ? 1 : 0;
    limbs_[i] = static_cast<uint32_t>(difference + (borrow << kLimbBits));
  }
  Trim();
}

int Compare(const BigNatural& a, const BigNatural& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

void BigNatural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

Quotient Divide(BigNatural numerator, const BigNatural& denominator) {
  // Long division a bit at a time, from the highest bit the quotient can have.
  Quotient q{BigNatural(), false};
  // For 13 / 3, bit lengths 4 and 2 start at bit 2: 12 is subtracted, then 6 and 3 exceed the 1
  // left, giving 4, inexact. A numerator with fewer bits than the denominator skips the loop and
  // gives 0.
  for (int bit = numerator.BitLength() - denominator.BitLength(); bit >= 0; --bit) {
    BigNatural shifted = denominator;
    shifted.ShiftLeft(bit);
    if (Compare(numerator, shifted) >= 0) {
      numerator.Subtract(shifted);
      q.value.SetBit(bit);
    }
  }
  q.inexact = !numerator.IsZero();
  return q;
}

}  // namespace zorvant
