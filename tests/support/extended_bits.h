// The software extended type next to the hardware's long double, for comparing them bit for bit
// where long double is the x87 format (x86-64).
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "extended/soft_extended.h"

namespace zorvant::testing {

inline constexpr bool kHardwareExtended = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;

// An encoding: the sign with the exponent, and the significand.
struct Bits {
  uint16_t sign_exponent = 0;
  uint64_t significand = 0;
  bool operator==(const Bits&) const = default;
};

inline void PrintTo(const Bits& bits, std::ostream* os) {
  const auto flags = os->flags();
  *os << std::hex << bits.sign_exponent << ":" << bits.significand;
  os->flags(flags);
}

inline Bits BitsOf(SoftExtended x) {
  return {x.SignExponent(), x.Significand()};
}

// The x87 layout in memory: the significand, then the sign and exponent.
inline Bits BitsOf(long double x) {
  Bits bits;
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof x);
  std::memcpy(&bits.significand, bytes, sizeof bits.significand);
  std::memcpy(&bits.sign_exponent, bytes + sizeof bits.significand, sizeof bits.sign_exponent);
  return bits;
}

inline long double Hardware(SoftExtended x) {
  unsigned char bytes[sizeof(long double)] = {};
  const uint64_t significand = x.Significand();
  const uint16_t sign_exponent = x.SignExponent();
  std::memcpy(bytes, &significand, sizeof significand);
  std::memcpy(bytes + sizeof significand, &sign_exponent, sizeof sign_exponent);
  long double value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline uint32_t FloatBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace zorvant::testing
