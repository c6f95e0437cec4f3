// The software extended type against the hardware's long double, bit for bit: a table of edge
// cases for each operation, then many random operations. Where long double is another format
// those comparisons are skipped, and the random operations' results are held instead to a fold
// of the bits the hardware gave for them.
#include "extended/soft_extended.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "extended_bits.h"

namespace zorvant {
namespace {

using testing::BitsOf;
using testing::FloatBits;
using testing::Hardware;
using testing::kHardwareExtended;

// A macro and not a helper function, because GTEST_SKIP returns from the function it stands in:
// inside a helper the test body would carry on after the skip.
#define SKIP_WITHOUT_HARDWARE_EXTENDED() \
  if (!kHardwareExtended) GTEST_SKIP() << "long double is not the x87 format here"

// The low 15 bits of sign_exponent are the exponent biased by 0x3FFF, the top bit is the sign, and
// the significand carries its integer bit openly. A normal number is worth significand *
// 2^(exponent - 0x3FFF - 63): Make(0x3FFE, kTop | (kTop >> 1)) is 1.5 * 2^-1 = 0.75. Make passes
// the bits on as given, so the caller has to set kTop wherever the exponent is not 0.
constexpr SoftExtended Make(uint16_t sign_exponent, uint64_t significand) {
  return SoftExtended::FromBits(sign_exponent, significand);
}

// The integer bit of the significand: set in normal numbers, infinities and NaNs, clear in zeros
// and denormals.
constexpr uint64_t kTop = uint64_t{1} << 63;
// The sign's place in the 16-bit sign and exponent word.
constexpr uint16_t kNegative = 0x8000;
// The extended range: its largest value, its smallest normal, the denormals below it.
constexpr SoftExtended kLargest = Make(0x7FFE, ~uint64_t{0});
// 2^-16382. Exponent field 0 has the same scale as field 1, so kLargestDenormal plus
// kSmallestDenormal gives exactly this value.
constexpr SoftExtended kSmallestNormal = Make(0x0001, kTop);
constexpr SoftExtended kLargestDenormal = Make(0x0000, kTop - 1);
// 2^-16445, one unit in the last place of the denormals.
constexpr SoftExtended kSmallestDenormal = Make(0x0000, 1);
constexpr SoftExtended kInfinity = Make(0x7FFF, kTop);
// Bit 62 set makes a NaN quiet. The low bits are a payload that shows which operand's NaN came
// through an operation.
constexpr SoftExtended kQuietNaN = Make(0x7FFF, kTop | (kTop >> 1) | 0x1234);
// Bit 62 clear makes it signalling. The payload must not be zero here, or the encoding would be
// infinity.
constexpr SoftExtended kSignallingNaN = Make(0x7FFF, kTop | 0x5678);
constexpr SoftExtended kOne = Make(0x3FFF, kTop);
// 1 + 2^-63, the next value above 1; 2^-64, half its last place.
constexpr SoftExtended kAboveOne = Make(0x3FFF, kTop | 1);
constexpr SoftExtended kHalfUlpOfOne = Make(0x3FFF - 64, kTop);
constexpr SoftExtended kThreeQuarters = Make(0x3FFE, kTop | (kTop >> 1));

// Single-precision landmarks in the extended format.
constexpr SoftExtended kSingleLargest = std::numeric_limits<float>::max();
// The significand is 25 ones, one more than single precision holds, with exponent 127. It lies
// halfway between the largest float and 2^128, and the tie goes to the even neighbour, 2^128,
// which a float stores as infinity.
constexpr SoftExtended kSingleOverflowTie = Make(0x407E, ~uint64_t{0} << 39);  // 2^128 - 2^103
// One unit in the last place below the tie, so it rounds down to the largest float instead of to
// infinity.
constexpr SoftExtended kBelowSingleOverflowTie = Make(0x407E, (~uint64_t{0} << 39) - 1);
constexpr SoftExtended kSingleSmallestNormal = std::numeric_limits<float>::min();
constexpr SoftExtended kSingleSmallestDenormal = std::numeric_limits<float>::denorm_min();
// Halfway between 0 and the smallest float denormal, 2^-149; the even neighbour is 0.
constexpr SoftExtended kHalfSingleSmallestDenormal = Make(0x3FFF - 150, kTop);  // 2^-150: a tie

// The order of the enumerators matters: their values index kNames and kRecorded, and value + 1
// seeds the random operands. Reordering them or inserting one in front breaks the recorded folds.
enum class Operation { kAdd, kSubtract, kMultiply, kDivide };

// Picks the software operator for op. The return after the switch is reached just for a value
// outside the enumeration.
SoftExtended Soft(Operation op, SoftExtended a, SoftExtended b) {
  switch (op) {
    case Operation::kAdd:
      return a + b;
    case Operation::kSubtract:
      return a - b;
    case Operation::kMultiply:
      return a * b;
    case Operation::kDivide:
      return a / b;
  }
  return {};
}

// Division by zero is one of the cases compared: its infinity and NaN are wanted here.
__attribute__((no_sanitize("float-divide-by-zero"))) long double Hard(Operation op, long double a,
                                                                      long double b) {
  switch (op) {
    case Operation::kAdd:
      return a + b;
    case Operation::kSubtract:
      return a - b;
    case Operation::kMultiply:
      return a * b;
    case Operation::kDivide:
      return a / b;
  }
  return 0;
}

// One row of the edge case table. The operands convert implicitly, so a row may give an int or a
// float; a negative zero has to be written -0.0F, since the integer 0 has no sign.
struct OperationCase {
  const char* name;
  Operation op;
  SoftExtended a, b;
};

using testing::PrintTo;

class EdgeCases : public ::testing::TestWithParam<OperationCase> {};

// Compares encodings and not values: by value a NaN differs even from itself and -0 equals +0, so
// a wrong payload or a lost sign could not be judged.
TEST_P(EdgeCases, GiveTheSameBitsAsTheHardware) {
  SKIP_WITHOUT_HARDWARE_EXTENDED();
  const OperationCase& c = GetParam();
  EXPECT_EQ(BitsOf(Soft(c.op, c.a, c.b)), BitsOf(Hard(c.op, Hardware(c.a), Hardware(c.b))));
}

constexpr Operation kAdd = Operation::kAdd;
constexpr Operation kSub = Operation::kSubtract;
constexpr Operation kMul = Operation::kMultiply;
constexpr Operation kDiv = Operation::kDivide;

INSTANTIATE_TEST_SUITE_P(
    Operations, EdgeCases,
    ::testing::Values(
        // Ties at the last place: to the even neighbour, and away once anything lies beyond.
        OperationCase{"AddTieToEvenDown", kAdd, kOne, kHalfUlpOfOne},
        OperationCase{"AddTieToEvenUp", kAdd, kAboveOne, kHalfUlpOfOne},
        OperationCase{"AddBeyondTie", kAdd, kOne, Make(0x3FFF - 64, kTop | 1)},
        OperationCase{"AddFarBelowLastPlace", kAdd, kOne, kSmallestDenormal},
        OperationCase{"SubtractFarBelowLastPlace", kSub, kOne, kSmallestDenormal},
        OperationCase{"SubtractTieBelowPowerOfTwo", kSub, kOne, Make(0x3FFF - 65, kTop)},
        OperationCase{"AddCarryIntoNextExponent", kAdd, kLargest, kHalfUlpOfOne},
        OperationCase{"SubtractCancelsToOneBit", kSub, kAboveOne, kOne},
        OperationCase{"SubtractEqualIsPositiveZero", kSub, kThreeQuarters, kThreeQuarters},
        OperationCase{"MultiplyTie", kMul, Make(0x3FFF, kTop | 1),
                      Make(0x3FFF, kTop | (kTop >> 1))},
        OperationCase{"MultiplyAllOnes", kMul, kLargest, Make(0x3FFE, ~uint64_t{0})},
        OperationCase{"DivideOneByThree", kDiv, kOne, 3},
        OperationCase{"DivideTenthOfSingle", kDiv, 1, 0.1F},
        OperationCase{"DivideAllOnes", kDiv, Make(0x3FFF, ~uint64_t{0}), Make(0x3FFF, kTop | 1)},
        OperationCase{"DivideSmallerSignificand", kDiv, Make(0x3FFF, kTop | 3), kLargest},
        // The largest and smallest exponents: overflow to infinity, gradual underflow.
        OperationCase{"AddOverflows", kAdd, kLargest, kLargest},
        OperationCase{"MultiplyOverflows", kMul, kLargest, 2},
        OperationCase{"MultiplyOverflowsNegative", kMul, kLargest, -1.5F},
        OperationCase{"DivideOverflows", kDiv, kLargest, 0.5F},
        OperationCase{"MultiplyIntoDenormals", kMul, kSmallestNormal, kThreeQuarters},
        OperationCase{"MultiplyDenormalTie", kMul, Make(0x0000, 3), 0.5F},
        OperationCase{"MultiplyBelowHalfSmallestDenormal", kMul, kSmallestDenormal, 0.25F},
        OperationCase{"MultiplyHalfSmallestDenormal", kMul, kSmallestDenormal, 0.5F},
        OperationCase{"MultiplyAboveHalfSmallestDenormal", kMul, kSmallestDenormal, kThreeQuarters},
        OperationCase{"MultiplyDenormalBackToNormal", kMul, kLargestDenormal, 2},
        OperationCase{"MultiplyTwoDenormals", kMul, kLargestDenormal, kLargestDenormal},
        OperationCase{"MultiplyNegativeUnderflowKeepsSign", kMul, kSmallestDenormal, -0.25F},
        OperationCase{"AddDenormals", kAdd, kLargestDenormal, kSmallestDenormal},
        OperationCase{"SubtractNormalToDenormal", kSub, kSmallestNormal, kSmallestDenormal},
        OperationCase{"DivideIntoDenormals", kDiv, kSmallestNormal, 3},
        OperationCase{"DivideDenormalByDenormal", kDiv, kLargestDenormal, Make(0x0000, 7)},
        OperationCase{"DivideLargestBySmallestDenormal", kDiv, kLargest, kSmallestDenormal},
        OperationCase{"DivideSmallestDenormalByLargest", kDiv, kSmallestDenormal, kLargest},
        // Signed zeros.
        OperationCase{"AddZeros", kAdd, 0, -0.0F},
        OperationCase{"AddNegativeZeros", kAdd, -0.0F, -0.0F},
        OperationCase{"SubtractZeros", kSub, -0.0F, 0},
        OperationCase{"AddZeroToDenormal", kAdd, -0.0F, kSmallestDenormal},
        OperationCase{"MultiplyNegativeZero", kMul, -0.0F, 5},
        OperationCase{"DivideZeroByNegative", kDiv, 0, -7},
        // Infinities and the invalid operations.
        OperationCase{"AddInfinities", kAdd, kInfinity, kInfinity},
        OperationCase{"SubtractInfinities", kSub, kInfinity, kInfinity},
        OperationCase{"MultiplyInfinityByZero", kMul, kInfinity, -0.0F},
        OperationCase{"DivideZeroByZero", kDiv, 0, 0},
        OperationCase{"DivideInfinities", kDiv, kInfinity, -kInfinity},
        OperationCase{"DivideByZero", kDiv, -3, 0},
        OperationCase{"DivideByInfinity", kDiv, -3, kInfinity},
        // Not-a-number operands pass through, quieted.
        OperationCase{"AddQuietNaN", kAdd, 1, kQuietNaN},
        OperationCase{"SubtractNegativeQuietNaN", kSub, 1, -kQuietNaN},
        OperationCase{"MultiplySignallingNaN", kMul, kSignallingNaN, 2},
        OperationCase{"DivideTwoNaNs", kDiv, kSignallingNaN, kQuietNaN},
        OperationCase{"AddTwoSignallingNaNs", kAdd, kSignallingNaN, Make(0xFFFF, kTop | 0x9999)},
        OperationCase{"AddTwoQuietNaNs", kAdd, -kQuietNaN, Make(0x7FFF, kTop | (kTop >> 1))},
        OperationCase{"MultiplyEqualNaNsOfBothSigns", kMul, kQuietNaN, -kQuietNaN},
        OperationCase{"DivideEqualNaNsNegativeFirst", kDiv, -kQuietNaN, kQuietNaN}),
    testing::CaseName());

// A named operand; the name appears in the failure message, as these values are looped over inside
// one test.
struct Value {
  const char* name;
  SoftExtended x;
};

// Shared by the float, floor, comparison and long double tests; the comparison test takes each
// ordered pair, so 32 entries make 1024 pairs. Single precision drops the low 40 bits of the
// significand, which makes bit 39 half of its last place: SingleTieToEven, 1 + 2^-24, goes to 1,
// and SingleTieToEvenUp, 1 + 2^-23 + 2^-24, goes to 1 + 2^-22. NearInteger is 16 + 2^-59, whose
// floor is 16. Large has exponent 65, so it has no fraction bits and is its own floor.
const Value kValues[] = {
    {"Zero", 0},
    {"NegativeZero", -0.0F},
    {"One", kOne},
    {"AboveOne", kAboveOne},
    {"Largest", kLargest},
    {"NegativeLargest", -kLargest},
    {"SmallestNormal", kSmallestNormal},
    {"LargestDenormal", kLargestDenormal},
    {"SmallestDenormal", kSmallestDenormal},
    {"Infinity", kInfinity},
    {"NegativeInfinity", -kInfinity},
    {"QuietNaN", kQuietNaN},
    {"SignallingNaN", kSignallingNaN},
    {"SingleLargest", kSingleLargest},
    {"SingleOverflowTie", kSingleOverflowTie},
    {"BelowSingleOverflowTie", kBelowSingleOverflowTie},
    {"NegativeSingleOverflowTie", -kSingleOverflowTie},
    {"SingleSmallestNormal", kSingleSmallestNormal},
    {"BelowSingleSmallestNormal", Make(0x3FFF - 126, ~uint64_t{0})},
    {"SingleSmallestDenormal", kSingleSmallestDenormal},
    {"HalfSingleSmallestDenormal", kHalfSingleSmallestDenormal},
    {"AboveHalfSingleSmallestDenormal", Make(0x3FFF - 150, kTop | 1)},
    {"ThreeHalvesSingleSmallestDenormal", Make(0x3FFF - 149, kTop | (kTop >> 1))},
    {"SingleTieToEven", Make(0x3FFF, kTop | (uint64_t{1} << 39))},
    {"SingleTieToEvenUp", Make(0x3FFF, kTop | (uint64_t{3} << 39))},
    {"SingleJustAboveTie", Make(0x3FFF, kTop | (uint64_t{1} << 39) | 1)},
    {"Tenth", SoftExtended(1) / 10},
    {"MinusHalf", -0.5F},
    {"MinusOneAndHalf", -1.5F},
    {"TwoAndHalf", 2.5F},
    {"NearInteger", Make(0x4003, kTop | 1)},
    {"Large", Make(0x4040, kTop | 12345)},
};

// The store into single precision.
TEST(SoftExtendedToFloat, GivesTheSameBitsAsTheHardware) {
  SKIP_WITHOUT_HARDWARE_EXTENDED();
  for (const Value& v : kValues) {
    EXPECT_EQ(FloatBits(static_cast<float>(v.x)), FloatBits(static_cast<float>(Hardware(v.x))))
        << v.name;
  }
}

// Floor goes toward minus infinity, not toward zero: -0.5 gives -1 and -1.5 gives -2. Comparing
// bits also holds the sign of a zero result.
TEST(SoftExtendedFloor, GivesTheSameBitsAsTheHardware) {
  SKIP_WITHOUT_HARDWARE_EXTENDED();
  for (const Value& v : kValues) {
    EXPECT_EQ(BitsOf(Floor(v.x)), BitsOf(std::floor(Hardware(v.x)))) << v.name;
  }
}

// All six operators are checked separately because none follows from another once a NaN is
// involved: != is then true and the other five are false. The pairs also cover +0 against -0,
// which are equal though their bits differ.
TEST(SoftExtendedComparison, GivesTheSameOutcomesAsTheHardware) {
  SKIP_WITHOUT_HARDWARE_EXTENDED();
  for (const Value& a : kValues) {
    for (const Value& b : kValues) {
      const long double ha = Hardware(a.x);
      const long double hb = Hardware(b.x);
      const std::string pair = std::string(a.name) + " and " + b.name;
      EXPECT_EQ(a.x < b.x, ha < hb) << pair;
      EXPECT_EQ(a.x <= b.x, ha <= hb) << pair;
      EXPECT_EQ(a.x == b.x, ha == hb) << pair;
      EXPECT_EQ(a.x != b.x, ha != hb) << pair;
      EXPECT_EQ(a.x > b.x, ha > hb) << pair;
      EXPECT_EQ(a.x >= b.x, ha >= hb) << pair;
    }
  }
}

// From float: exact, denormal floats normal here, NaNs quieted.
TEST(SoftExtendedFromFloat, GivesTheSameBitsAsTheHardware) {
  SKIP_WITHOUT_HARDWARE_EXTENDED();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {0.0F,
                          -0.0F,
                          1.0F,
                          -0.1F,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::denorm_min() * 3,
                          std::numeric_limits<float>::min() / 2,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          nan,
                          -nan};
  for (const float f : values) {
    EXPECT_EQ(BitsOf(SoftExtended(f)), BitsOf(static_cast<long double>(f))) << f;
    // The same value again by way of double, to reach the conversion from double as well.
    const double d = f;
    EXPECT_EQ(BitsOf(SoftExtended(d)), BitsOf(static_cast<long double>(d))) << d;
  }
  // 5 * 2^-1074 is denormal as a double, far below the range of float, but normal in the extended
  // format, so the conversion has to normalise it.
  const double double_denormal = std::numeric_limits<double>::denorm_min() * 5;
  EXPECT_EQ(BitsOf(SoftExtended(double_denormal)),
            BitsOf(static_cast<long double>(double_denormal)));
}

TEST(SoftExtendedFromInteger, GivesTheSameBitsAsTheHardware) {
  SKIP_WITHOUT_HARDWARE_EXTENDED();
  // The 64-bit significand holds each of these exactly. INT64_MIN is the awkward one: its
  // magnitude, 2^63, does not fit in an int64_t, so plain negation would overflow.
  const int64_t values[] = {
      0, 1, -1, 32767, -32768, 1000, -1001, INT64_MAX, INT64_MIN, 1 << 20, -(int64_t{1} << 62)};
  for (const int64_t v : values) {
    EXPECT_EQ(BitsOf(SoftExtended(v)), BitsOf(static_cast<long double>(v))) << v;
    // The same list cut to 16 bits, for the conversion from int16_t: 1000 stays 1000, 1 << 20
    // becomes 0 and INT64_MAX becomes -1.
    EXPECT_EQ(BitsOf(SoftExtended(static_cast<int16_t>(v))),
              BitsOf(static_cast<long double>(static_cast<int16_t>(v))))
        << v;
  }
  // Needs all 64 bits of the significand and lies beyond the signed range.
  EXPECT_EQ(BitsOf(SoftExtended(UINT64_MAX)), BitsOf(static_cast<long double>(UINT64_MAX)));
}

// Toward zero, as a cast does, for the whole numbers and the values between them.
TEST(SoftExtendedToInteger, TruncatesLikeACast) {
  SKIP_WITHOUT_HARDWARE_EXTENDED();
  // Each value truncates to something an int16_t can hold, up to both ends of its range; outside
  // that the cast from long double is undefined and would give nothing to compare with. 1234.9
  // gives 1234 and -0.75 gives 0.
  for (const float f : {0.0F, -0.0F, 0.75F, -0.75F, 2.5F, -2.5F, 32767.0F, -32768.0F, 1234.9F}) {
    EXPECT_EQ(static_cast<int16_t>(SoftExtended(f)),
              static_cast<int16_t>(static_cast<long double>(f)))
        << f;
  }
}

// long double of this machine, whatever its format, to the extended format.
TEST(SoftExtendedLongDouble, ConvertsExactlyBothWaysWhereItIsTheSameFormat) {
  SKIP_WITHOUT_HARDWARE_EXTENDED();
  for (const Value& v : kValues) {
    if (v.x.IsNaN()) continue;  // a NaN comes out as the quiet NaN of its sign
    // Out to the hardware type and back has to return the bits it started from.
    EXPECT_EQ(BitsOf(SoftExtended(Hardware(v.x))), BitsOf(v.x)) << v.name;
    EXPECT_EQ(BitsOf(static_cast<long double>(v.x)), BitsOf(v.x)) << v.name;
  }
}

// ---------------------------------------------------------------------------------------------
// Random operations. The operands are drawn where faults hide: exponents close together (long
// carries and cancellations), significands with few bits (ties), the ends of the range, and the
// special values.

class Operands {
 public:
  // One seed gives one sequence on every platform: the standard fixes the output of mt19937_64,
  // and Pick avoids the library's distributions, whose results differ between implementations. The
  // recorded folds rest on this. Any change to the number, order or bounds of the draws in this
  // class shifts the operands that follow and makes those folds invalid.
  explicit Operands(uint64_t seed) : random_(seed) {}

  // Exponent() returns an int, so this calls the private overload of Near, which takes a biased
  // exponent.
  SoftExtended Next() { return Near(Exponent()); }

  // A value whose exponent lies within a few significand lengths of `other`'s.
  SoftExtended Near(SoftExtended other) {
    // Mostly up to 70 apart, where the 64-bit significands overlap or just miss each other; one
    // time in four up to 200 apart, where the smaller operand can affect no more than the rounding
    // of a sum.
    const int spread = Pick(4) == 0 ? 200 : 70;
    // Drops the sign, then shifts evenly by -spread to +spread; with a spread of 70, Pick(141) -
    // 70 gives -70 to 70. The result may leave the valid range, and the overload called next
    // clamps it.
    const int exponent = (other.SignExponent() & 0x7FFF) + Pick(2 * spread + 1) - spread;
    return Near(exponent);
  }

 private:
  // A number from 0 to n - 1; n must be positive. The slight bias of the remainder does not matter
  // for so small an n.
  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }

  // Draws a biased exponent from 0 to 0x7FFE; 0x7FFF belongs to infinities and NaNs, which
  // Near(int) supplies itself. Cases 4 and 5 share the default, so a third of the draws lie near
  // 1, from 2^-40 to 2^39.
  int Exponent() {
    switch (Pick(6)) {
      case 0:
        return Pick(0x7FFF);  // anywhere
      case 1:
        return Pick(80);  // the denormals and the smallest normals
      case 2:
        return 0x7FFE - Pick(80);  // the largest
      case 3:
        return 0x3FFF - 150 + Pick(300);  // single precision's range and its edges
      default:
        return 0x3FFF - 40 + Pick(80);
    }
  }

  SoftExtended Near(int exponent) {
    // About one operand in 40 is a special value, and the requested exponent is then ignored.
    if (Pick(40) == 0) {
      const SoftExtended special[] = {0, -0.0F, kInfinity, -kInfinity, kQuietNaN, kSignallingNaN};
      return special[Pick(6)];
    }
    uint64_t significand = random_();
    // Clears up to 63 low bits: a draw of 60 leaves the top four.
    if (Pick(2) == 0) significand &= ~uint64_t{0} << Pick(64);  // few bits: ties
    // Sets from 1 to 64 low bits. Coming after the clearing, it can put a run of ones below a few
    // leading bits.
    if (Pick(8) == 0) significand |= ~uint64_t{0} >> Pick(64);  // long runs of ones: carries
    // Near(SoftExtended) can pass an exponent below 0 or above 0x7FFE. Without the clamp it would
    // spill into the sign bit or form an infinity or NaN encoding.
    exponent = std::clamp(exponent, 0, 0x7FFE);
    // Keeps the integer bit in step with the exponent: clear for exponent 0, set otherwise. A
    // nonzero exponent without that bit is an encoding the x87 rejects as an invalid operand.
    significand = exponent == 0 ? significand & ~kTop : significand | kTop;
    const uint16_t sign = Pick(2) == 0 ? kNegative : 0;
    return Make(static_cast<uint16_t>(sign | exponent), significand);
  }

  std::mt19937_64 random_;
};

// Part of what the recorded folds stand for: another count gives other folds.
constexpr int kRandomOperations = 400000;  // per operation

const char* NameOf(Operation op) {
  // In the order of Operation's enumerators.
  constexpr std::array<const char*, 4> kNames = {"Add", "Subtract", "Multiply", "Divide"};
  return kNames[static_cast<std::size_t>(op)];
}
// Found by googletest through the argument's namespace, so that a parameter prints as its name and
// not as a number.
void PrintTo(Operation op, std::ostream* os) {
  *os << NameOf(op);
}
std::string OperationName(const ::testing::TestParamInfo<Operation>& info) {
  return NameOf(info.param);
}

class RandomOperations : public ::testing::TestWithParam<Operation> {};

TEST_P(RandomOperations, GiveTheSameBitsAsTheHardware) {
  SKIP_WITHOUT_HARDWARE_EXTENDED();
  // Seeds 1 to 4, one for each operation. The fold test below uses the same seeds, so it runs
  // through the same operands as this comparison.
  Operands operands(static_cast<uint64_t>(GetParam()) + 1);
  int mismatches = 0;
  // Gives up after ten mismatches, as one fault would otherwise flood the output.
  for (int i = 0; i < kRandomOperations && mismatches < 10; ++i) {
    const SoftExtended a = operands.Next();
    // Drawn in a statement of its own after a. As two arguments of one call, the draws could
    // happen in either order, depending on the compiler.
    const SoftExtended b = operands.Near(a);
    const auto soft = BitsOf(Soft(GetParam(), a, b));
    const auto hard = BitsOf(Hard(GetParam(), Hardware(a), Hardware(b)));
    if (soft != hard) {
      ++mismatches;
      // Sign and exponent, then significand, both in hex: the two arguments Make takes, ready for
      // a new row in the edge case table.
      ADD_FAILURE() << std::hex << "a " << a.SignExponent() << ":" << a.Significand() << ", b "
                    << b.SignExponent() << ":" << b.Significand();
    }
  }
}

// FNV-1a over an encoding's ten bytes.
uint64_t Fold(uint64_t fold, uint64_t significand, uint16_t sign_exponent) {
  // The 64-bit FNV prime. Bytes are taken by shifting, lowest first, so the fold does not depend
  // on the machine's byte order.
  constexpr uint64_t kPrime = 0x100000001B3;
  for (int byte = 0; byte < 8; ++byte)
    fold = (fold ^ ((significand >> (8 * byte)) & 0xFF)) * kPrime;
  for (int byte = 0; byte < 2; ++byte)
    fold = (fold ^ ((sign_exponent >> (8 * byte)) & 0xFF)) * kPrime;
  return fold;
}
// The 64-bit FNV offset basis, the usual start of the hash.
constexpr uint64_t kFoldStart = 0xCBF29CE484222325;

// The same random operations folded into one number, against the number the x87 hardware gives
// for them (recorded on x86-64, where the test above holds each result to the hardware's). Where
// there is no hardware to compare with, this is what holds the software type to its bits.
TEST_P(RandomOperations, FoldToTheResultsRecordedFromTheHardware) {
  // In the order of Operation's enumerators. Each number belongs to exactly this seed, operand
  // sequence, count and fold, so a change to any of them calls for new numbers from a machine
  // where the hardware comparison runs and passes.
  constexpr std::array<uint64_t, 4> kRecorded = {9690096028282766253U, 9924517061544318740U,
                                                 8958021250380581284U, 9192859798113348226U};
  Operands operands(static_cast<uint64_t>(GetParam()) + 1);
  uint64_t fold = kFoldStart;
  // Runs to the end without stopping early, since the fold depends on each result and on their
  // order. A mismatch here tells that some result differs, not which one.
  for (int i = 0; i < kRandomOperations; ++i) {
    const SoftExtended a = operands.Next();
    const SoftExtended b = operands.Near(a);
    const SoftExtended result = Soft(GetParam(), a, b);
    // Whole encodings go in, so NaN payloads and the signs of zeros count too.
    fold = Fold(fold, result.Significand(), result.SignExponent());
  }
  EXPECT_EQ(fold, kRecorded[static_cast<std::size_t>(GetParam())]) << std::hex << fold;
}

INSTANTIATE_TEST_SUITE_P(Operations, RandomOperations,
                         ::testing::Values(Operation::kAdd, Operation::kSubtract,
                                           Operation::kMultiply, Operation::kDivide),
                         OperationName);

TEST(RandomConversions, ConvertCompareAndFloorLikeTheHardware) {
  SKIP_WITHOUT_HARDWARE_EXTENDED();
  // A seed apart from the 1 to 4 of the operations; the fold test below repeats it to get the same
  // operands.
  Operands operands(99);
  int mismatches = 0;
  for (int i = 0; i < kRandomOperations && mismatches < 10; ++i) {
    const SoftExtended a = operands.Next();
    const SoftExtended b = operands.Near(a);
    const long double ha = Hardware(a);
    // Float and floor results are compared as bits, the two comparisons by outcome, which also
    // covers NaN operands.
    const bool same = FloatBits(static_cast<float>(a)) == FloatBits(static_cast<float>(ha)) &&
                      (a < b) == (ha < Hardware(b)) && (a == b) == (ha == Hardware(b)) &&
                      BitsOf(Floor(a)) == BitsOf(std::floor(ha));
    if (!same) {
      ++mismatches;
      ADD_FAILURE() << std::hex << "a " << a.SignExponent() << ":" << a.Significand() << ", b "
                    << b.SignExponent() << ":" << b.Significand();
    }
  }
}

TEST(RandomConversions, FoldToTheResultsRecordedFromTheHardware) {
  constexpr uint64_t kRecorded = 10467681326949422012U;
  Operands operands(99);
  uint64_t fold = kFoldStart;
  for (int i = 0; i < kRandomOperations; ++i) {
    const SoftExtended a = operands.Next();
    const SoftExtended b = operands.Near(a);
    const SoftExtended floor = Floor(a);
    // Bit 0 for less, bit 1 for equal: 1 or 2 when one of them holds, and 0 when a is greater or
    // either operand is a NaN.
    const uint16_t outcomes = static_cast<uint16_t>((a < b ? 1 : 0) | (a == b ? 2 : 0));
    // Fold takes any 64-bit and 16-bit pair, so the float's bits travel in the significand's place
    // and the outcomes in the exponent's.
    fold = Fold(fold, FloatBits(static_cast<float>(a)), outcomes);
    fold = Fold(fold, floor.Significand(), floor.SignExponent());
  }
  EXPECT_EQ(fold, kRecorded) << std::hex << fold;
}

}  // namespace
}  // namespace zorvant
