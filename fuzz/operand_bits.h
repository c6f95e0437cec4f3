// What the fuzz targets that compare the hardware's long double with the software type share: an
// operand read from ten input bytes, and the count of comparisons made, reported at the end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "extended_bits.h"

namespace zorvant::fuzz {

constexpr std::size_t kOperandSize = 10;

// The 80-bit encoding in `bytes` (significand first), made canonical: the integer bit set exactly
// when the exponent is not 0, the only kind the program makes.
inline testing::Bits OperandBits(const uint8_t* bytes) {
  testing::Bits bits;
  std::memcpy(&bits.significand, bytes, sizeof bits.significand);
  std::memcpy(&bits.sign_exponent, bytes + sizeof bits.significand, sizeof bits.sign_exponent);
  constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
  bits.significand = (bits.sign_exponent & 0x7FFF) != 0 ? bits.significand | kIntegerBit
                                                        : bits.significand & ~kIntegerBit;
  return bits;
}

// How many comparisons of each kind a target made, written to standard error as it ends.
template <std::size_t kKinds>
struct ComparedCounts {
  const char* target;
  std::array<const char*, kKinds> names;
  std::array<uint64_t, kKinds> compared{};
  ~ComparedCounts() {
    std::fprintf(stderr, "%s compared:", target);
    for (std::size_t i = 0; i < kKinds; ++i) {
      std::fprintf(stderr, " %s %llu;", names[i], static_cast<unsigned long long>(compared[i]));
    }
    std::fprintf(stderr, "\n");
  }
};

}  // namespace zorvant::fuzz
