// The checked stores on the values no typed answer gives: NaN, infinities, the edges of the
// single range and of the 16-bit range, in whichever extended type the build has.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "state/fault.h"

namespace zorvant {
namespace {

// Double has both values, and converting them to Extended keeps them NaN and infinite, so the same
// constants serve whichever type Extended is.
const Extended kNaN(std::numeric_limits<double>::quiet_NaN());
const Extended kInfinity(std::numeric_limits<double>::infinity());

// Laid out for reading, not for size.
struct SingleCase {  // NOLINT(clang-analyzer-optin.performance.Padding)
  const char* name;
  Extended value;
  float stored;  // when no fault is recorded
  // Zero means the store must succeed; only then is the stored value compared.
  int16_t fault;
};

TEST(StoreSingle, RoundsOrRecordsTheFault) {
  const float largest = std::numeric_limits<float>::max();
  // A tie goes to the even neighbour. 2^128 - 2^103 lies halfway between the largest single, 2^128
  // - 2^104, and 2^128, so it rounds up out of range and must fault. Likewise 1 + 2^-24 falls back
  // to 1, while 1 + 3 * 2^-24 rises to 1 + 2^-22.
  const SingleCase cases[] = {
      {"NaN", kNaN, 0, kErrorInvalid},
      {"NegativeNaN", -kNaN, 0, kErrorInvalid},
      {"Infinity", kInfinity, 0, kErrorOverflow},
      {"NegativeInfinity", -kInfinity, 0, kErrorOverflow},
      {"OverflowTie", Extended(0x1.ffffffp127), 0, kErrorOverflow},  // 2^128 - 2^103
      {"BelowOverflowTie", Extended(0x1.fffffefffffffp127), largest, 0},
      {"NegativeOverflowTie", Extended(-0x1.ffffffp127), 0, kErrorOverflow},
      {"HalfSmallestDenormalTiesToZero", Extended(0x1p-150), 0, 0},
      {"AboveHalfSmallestDenormal", Extended(0x1.0000000000001p-150), 0x1p-149F, 0},
      {"DenormalTieToEven", Extended(0x1.4p-148), 0x1p-148F, 0},  // 2.5 units of 2^-149
      {"TieToEven", Extended(1) + Extended(0x1p-24), 1, 0},
      {"TieToEvenUp", Extended(1) + Extended(0x3p-24), 1 + 0x1p-22F, 0},
  };
  for (const SingleCase& c : cases) {
    // A fresh record for each row keeps one row's fault from showing up in the next.
    FaultRecord fault;
    const float stored = StoreSingle(fault, c.value);
    EXPECT_EQ(fault.PendingFault, c.fault) << c.name;
    if (c.fault == 0) {
      EXPECT_EQ(stored, c.stored) << c.name;
    }
  }
}

TEST(StoreSingle, NegativeZeroAndUnderflowKeepTheSign) {
  FaultRecord fault;
  // The sign bit is tested because -0.0 == 0.0 would hide a lost sign.
  EXPECT_TRUE(std::signbit(StoreSingle(fault, Extended(-0.0))));
  EXPECT_TRUE(std::signbit(StoreSingle(fault, Extended(-0x1p-151))));
  EXPECT_EQ(fault.PendingFault, 0);
}

struct IntegerCase {  // NOLINT(clang-analyzer-optin.performance.Padding)
  const char* name;
  Extended value;
  int16_t stored;
  int16_t fault;
};

TEST(StoreInteger, RoundsOrRecordsTheFault) {
  // NaN counts as overflow here, not as invalid as in StoreSingle. Ties to even make the range
  // lopsided: 32767.5 would become 32768 and faults, while -32768.5 becomes -32768 and fits. 0.5 +
  // 2^-64 must give 1; rounding it to single first would leave 0.5, which then ties to 0.
  const IntegerCase cases[] = {
      {"NaN", kNaN, 0, kErrorOverflow},
      {"Infinity", kInfinity, 0, kErrorOverflow},
      {"NegativeInfinity", -kInfinity, 0, kErrorOverflow},
      {"JustBelowTopTie", Extended(32767.5) - Extended(0x1p-49), 32767, 0},
      {"TopTie", Extended(32767.5), 0, kErrorOverflow},
      {"BottomTie", Extended(-32768.5), -32768, 0},
      {"JustBelowBottomTie", Extended(-32768.5) - Extended(0x1p-48), 0, kErrorOverflow},
      {"HalfAboveWhole", Extended(0.5) + Extended(0x1p-64), 1, 0},  // no single holds it
      {"NegativeHalf", Extended(-0.5), 0, 0},
      {"SmallestDenormal", Extended(std::numeric_limits<double>::denorm_min()), 0, 0},
  };
  for (const IntegerCase& c : cases) {
    FaultRecord fault;
    const int16_t stored = StoreInteger(fault, c.value);
    EXPECT_EQ(fault.PendingFault, c.fault) << c.name;
    if (c.fault == 0) {
      EXPECT_EQ(stored, c.stored) << c.name;
    }
  }
}

TEST(CheckedDivide, ZeroDivisorIsFault11AndOtherwiseRounds) {
  FaultRecord zero_by_zero;
  // Zero over zero, even with a negative zero divisor, must record the division fault rather than
  // the invalid one.
  CheckedDivide(zero_by_zero, 0, Extended(-0.0));
  EXPECT_EQ(zero_by_zero.PendingFault, kErrorDivision);

  FaultRecord fault;
  const Extended third = CheckedDivide(fault, 1, 3);
  EXPECT_EQ(fault.PendingFault, 0);
  EXPECT_EQ(StoreSingle(fault, third), 1.0F / 3);
}

}  // namespace
}  // namespace zorvant
