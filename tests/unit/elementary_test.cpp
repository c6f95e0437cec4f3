// The elementary functions against a multiple-precision reference (tests/data/elementary/, made
// by generate.py there): the largest error of each row in units of the last place, held to its
// bound and to the table of doc/elementary.md, which is the one these points give; every result's
// bits, the same on every build; then the faults and the exact cases the rules of x ^ y name.
#include "elementary/elementary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "built_program.h"
#include "case_name.h"
#include "elementary/extra_precision.h"
#include "extended_bits.h"

namespace zorvant {
namespace {

using testing::Bits;
using testing::BitsOf;

// An encoding as the data writes it: 4 hex digits of sign and exponent, 16 of significand.
Bits Parse(const std::string& text) {
  return {static_cast<uint16_t>(std::stoul(text.substr(0, 4), nullptr, 16)),
          std::stoull(text.substr(4), nullptr, 16)};
}

Extended FromBits(Bits bits) {
  const SoftExtended soft = SoftExtended::FromBits(bits.sign_exponent, bits.significand);
#ifdef ZORVANT_SOFT_EXTENDED
  return soft;
#else
  return testing::Hardware(soft);
#endif
}

// A value's place on the line of the format's values: neighbours are one apart, zero is 0, a
// negative value the negation of its magnitude's place, infinity the largest value's plus one.
__extension__ typedef __int128 Place;
Place PlaceOf(Bits bits) {
  constexpr uint64_t kTop = uint64_t{1} << 63;
  const int exponent = bits.sign_exponent & 0x7FFF;
  const Place magnitude =
      exponent == 0 ? Place{bits.significand} : Place{exponent} * kTop + (bits.significand - kTop);
  return (bits.sign_exponent & 0x8000) != 0 ? -magnitude : magnitude;
}
constexpr Bits kInfinityBits{0x7FFF, uint64_t{1} << 63};

struct Point {
  std::string row;
  std::vector<Extended> args;
  Bits nearest;
  double fraction;  // the exact result lies at nearest's place + fraction
};

std::vector<Point> ReadPoints(const std::string& name, int arity) {
  std::ifstream in(std::string(testing::kTestData) + "/elementary/" + name + ".txt");
  std::vector<Point> points;
  for (std::string text; std::getline(in, text);) {
    std::istringstream fields(text);
    Point point;
    fields >> point.row;
    for (int i = 0; i < arity; ++i) {
      std::string arg;
      fields >> arg;
      point.args.push_back(FromBits(Parse(arg)));
    }
    std::string nearest;
    fields >> nearest >> point.fraction;
    point.nearest = Parse(nearest);
    points.push_back(point);
  }
  return points;
}

struct Row {
  const char* file;
  const char* tag;  // the rows of the file it holds
  const char* function;
  const char* domain;  // as doc/elementary.md shows it
  double bound;        // in units of the last place
  bool correctly_rounded;
};

// What each function is held to.
const Row kRows[] = {
    {"sin", "near", "sin", "-2^20 < x < 2^20", 4, false},
    {"sin", "wide", "sin", "2^20 <= abs(x), finite", 4, false},
    {"cos", "near", "cos", "-2^20 < x < 2^20", 4, false},
    {"cos", "wide", "cos", "2^20 <= abs(x), finite", 4, false},
    {"tan", "near", "tan", "-2^20 < x < 2^20", 4, false},
    {"tan", "wide", "tan", "2^20 <= abs(x), finite", 4, false},
    {"atan", "all", "atan", "every finite x", 4, false},
    {"exp", "all", "exp", "-11400 <= x < 11357", 4, false},
    {"log", "all", "log", "every finite x > 0", 4, false},
    {"sqrt", "all", "sqrt", "every finite x >= 0", 0.5, true},
    {"power", "n16", "x ^ n", "whole n, 2 <= abs(n) <= 16", 2, false},
    {"power", "n256", "x ^ n", "whole n, 16 < abs(n) <= 256", 2, false},
    {"power", "n65536", "x ^ n", "whole n, 256 < abs(n) <= 2^16", 2, false},
    {"power", "n2e31", "x ^ n", "whole n, 2^16 < abs(n) < 2^31", 2, false},
    {"power", "y1", "x ^ y", "other y, x > 0, abs(y log x) <= 1", 2, false},
    {"power", "y64", "x ^ y", "other y, x > 0, abs(y log x) <= 64", 2, false},
    {"power", "y1024", "x ^ y", "other y, x > 0, abs(y log x) <= 1024", 2, false},
    {"power", "y11356", "x ^ y", "other y, x > 0, abs(y log x) < 11357", 2, false},
    {"power", "ybig", "x ^ y", "x < 0, whole y, 2^31 <= abs(y) <= 2^40", 2, false},
};

MathResult Apply(const std::string& file, const std::vector<Extended>& args) {
  if (file == "sin") return Sin(args[0]);
  if (file == "cos") return Cos(args[0]);
  if (file == "tan") return Tan(args[0]);
  if (file == "atan") return Atan(args[0]);
  if (file == "exp") return Exp(args[0]);
  if (file == "log") return Log(args[0]);
  if (file == "sqrt") return Sqrt(args[0]);
  return Power(args[0], args[1]);
}

std::string Grouped(std::size_t count) {  // 12345 as 12,345
  std::string digits = std::to_string(count);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
  return digits;
}

TEST(Elementary, AccuracyIsTheDocumentedTable) {
  const std::string doc =
      testing::ReadFile(std::string(testing::kSourceDir) + "/doc/elementary.md");
  ASSERT_FALSE(doc.empty());
  for (const Row& row : kRows) {
    const std::string file = row.file;
    const std::vector<Point> all = ReadPoints(file, file == "power" ? 2 : 1);
    ASSERT_GE(all.size(), 10000U) << file;
    std::size_t count = 0;
    double largest = 0;
    for (const Point& point : all) {
      if (point.row != row.tag) continue;
      ++count;
      const MathResult result = Apply(file, point.args);
      ASSERT_TRUE(result.fault == MathFault::kNone || result.fault == MathFault::kOverflow)
          << file << " of " << ::testing::PrintToString(BitsOf(point.args[0]));
      const Bits got = result.fault == MathFault::kOverflow ? kInfinityBits : BitsOf(result.value);
      const double error =
          std::abs(static_cast<double>(PlaceOf(got) - PlaceOf(point.nearest)) - point.fraction);
      if (row.correctly_rounded) {
        EXPECT_EQ(got, point.nearest)
            << file << " of " << ::testing::PrintToString(BitsOf(point.args[0]));
      }
      EXPECT_LE(error, row.bound) << file << " of "
                                  << ::testing::PrintToString(BitsOf(point.args[0]));
      largest = std::max(largest, error);
    }
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.2f", largest);
    const std::string line = std::string("| ") + row.function + " | " + row.domain + " | " +
                             Grouped(count) + " | " + figure + " |";
    EXPECT_NE(doc.find("\n" + line + "\n"), std::string::npos)
        << "the table of doc/elementary.md lacks the row\n"
        << line;
  }
}

// Every result's bits and fault, folded (FNV-1a), per function: the hardware build's, which the
// software build, aarch64 and every other build must give too. A change to a function that
// changes a result changes its fold; the test prints the new ones.
struct Fold {
  const char* file;
  uint64_t fold;
};
const Fold kFolds[] = {
    {"sin", 0x526E258C390ECC6B},  {"cos", 0x849899A6544E68A4},   {"tan", 0xC564617037B20E63},
    {"atan", 0x20CCEB1452E5595D}, {"exp", 0xE7C87B8ED8702D4A},   {"log", 0xCA4805DD7BF4E171},
    {"sqrt", 0xDE8096773582A270}, {"power", 0xFDF4F9622B6E24D4},
};

TEST(Elementary, SameBitsOnEveryBuild) {
  for (const Fold& expected : kFolds) {
    const std::string file = expected.file;
    uint64_t fold = 0xCBF29CE484222325;
    auto mix = [&fold](uint64_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) {
        fold ^= (value >> (8 * i)) & 0xFF;
        fold *= 0x100000001B3;
      }
    };
    for (const Point& point : ReadPoints(file, file == "power" ? 2 : 1)) {
      const MathResult result = Apply(file, point.args);
      const Bits bits = BitsOf(result.value);
      mix(bits.sign_exponent, 2);
      mix(bits.significand, 8);
      mix(static_cast<uint64_t>(result.fault), 1);
    }
    EXPECT_EQ(fold, expected.fold) << file << ": 0x" << std::hex << std::uppercase << fold;
  }
}

// The pair that x ^ y takes log x from, against the exact log as a pair of its own: within
// 2^-110 of log x, and 2^-88 besides for the rounding of the series' terms beyond u^2 (up to
// 2^-27 with |u| < 2^-8.5), which weigh most at the reduction's edges near 1.
TEST(Elementary, LogPairIsWithinItsBound) {
  std::ifstream in(std::string(testing::kTestData) + "/elementary/log_pair.txt");
  std::size_t count = 0;
  float largest = 0;  // in units of the bound
  for (std::string x, hi, lo; in >> x >> hi >> lo; ++count) {
    const Extended exact_hi = FromBits(Parse(hi));
    const elementary::Pair got = elementary::LogOfPositive(FromBits(Parse(x)));
    // got.hi - exact_hi is exact: the two are a few places apart at most.
    const Extended error = (got.hi - exact_hi) + (got.lo - FromBits(Parse(lo)));
    const Extended bound = Abs(exact_hi) * std::ldexp(1.0, -110) + std::ldexp(1.0, -88);
    EXPECT_LE(Abs(error), bound) << "log of " << x;
    largest = std::max(largest, static_cast<float>(Abs(error) / bound));
  }
  EXPECT_GT(count, 10000U);
  std::printf("largest error %.3g of the bound\n", static_cast<double>(largest));
}

const Extended kInfinity = FromBits(kInfinityBits);
const Extended kNaN = FromBits({0xFFFF, 0xC000000000000000});
const Extended kTwo31 = 2147483648.0;
// Denormals of the extended format (its smallest normal is 2^-16382), by their bits.
const Extended kThreeTimesTwoToMinus16400 = FromBits({0, 0xC000000000000000 >> 17});
const Extended kOneAndAHalfTimesTwoToMinus16383 = FromBits({0, 0x6000000000000000});

struct FaultCase {
  const char* name;
  std::function<MathResult()> call;
  MathFault fault;
  Extended value;  // when no fault
};

// What the rules name: the faults (with 0 as the value, never a NaN), and the cases of x ^ y
// that multiplications give exactly.
const FaultCase kFaultCases[] = {
    {"SinOfInfinity", [] { return Sin(kInfinity); }, MathFault::kInvalid, 0},
    {"CosOfNaN", [] { return Cos(kNaN); }, MathFault::kInvalid, 0},
    {"TanOfMinusInfinity", [] { return Tan(-kInfinity); }, MathFault::kInvalid, 0},
    {"SinOfMinusZero", [] { return Sin(-0.0); }, MathFault::kNone, -0.0},
    {"TanOfMinusZero", [] { return Tan(-0.0); }, MathFault::kNone, -0.0},
    {"AtanOfMinusZero", [] { return Atan(-0.0); }, MathFault::kNone, -0.0},
    {"SqrtOfMinusZero", [] { return Sqrt(-0.0); }, MathFault::kNone, -0.0},
    {"AtanOfInfinity", [] { return Atan(kInfinity); }, MathFault::kNone, Pi() * 0.5},
    {"AtanOfNaN", [] { return Atan(kNaN); }, MathFault::kInvalid, 0},
    {"ExpOverflows", [] { return Exp(20000); }, MathFault::kOverflow, 0},
    {"ExpOfInfinityOverflows", [] { return Exp(kInfinity); }, MathFault::kOverflow, 0},
    {"ExpUnderflowsToZero", [] { return Exp(-20000); }, MathFault::kNone, 0},
    {"ExpOfZero", [] { return Exp(0); }, MathFault::kNone, 1},
    {"LogOfZero", [] { return Log(0); }, MathFault::kDivision, 0},
    {"LogOfMinusOne", [] { return Log(-1); }, MathFault::kInvalid, 0},
    {"LogOfInfinityOverflows", [] { return Log(kInfinity); }, MathFault::kOverflow, 0},
    {"LogOfOne", [] { return Log(1); }, MathFault::kNone, 0},
    {"SqrtOfMinusOne", [] { return Sqrt(-1); }, MathFault::kInvalid, 0},
    {"SqrtOfNaN", [] { return Sqrt(kNaN); }, MathFault::kInvalid, 0},
    {"SqrtOfFour", [] { return Sqrt(4); }, MathFault::kNone, 2},
    {"PowerOfWholeExponent", [] { return Power(2, 10); }, MathFault::kNone, 1024},
    {"PowerOfNegativeBaseOdd", [] { return Power(-2, 3); }, MathFault::kNone, -8},
    {"PowerNegativeExponent", [] { return Power(2, -1); }, MathFault::kNone, 0.5},
    {"PowerZeroToZero", [] { return Power(0, 0); }, MathFault::kNone, 1},
    {"PowerZeroToPositive", [] { return Power(0, 0.5); }, MathFault::kNone, 0},
    {"PowerZeroToMinusOne", [] { return Power(0, -1); }, MathFault::kDivision, 0},
    {"PowerZeroToMinusHalf", [] { return Power(0, -0.5); }, MathFault::kDivision, 0},
    {"PowerNegativeBaseHalf", [] { return Power(-2, 0.5); }, MathFault::kInvalid, 0},
    {"PowerOverflows", [] { return Power(10, 5000); }, MathFault::kOverflow, 0},
    {"PowerOverflowsByLogarithm", [] { return Power(10, 5000.5); }, MathFault::kOverflow, 0},
    {"PowerUnderflowsToZero", [] { return Power(2, -20000); }, MathFault::kNone, 0},
    {"PowerOfMinusOneEvenBeyond2e31", [] { return Power(-1, kTwo31); }, MathFault::kNone, 1},
    {"PowerOfMinusOneOddBeyond2e31", [] { return Power(-1, kTwo31 + 1); }, MathFault::kNone, -1},
    {"PowerOfADenormalToOne", [] { return Power(kThreeTimesTwoToMinus16400, 1); }, MathFault::kNone,
     kThreeTimesTwoToMinus16400},
    {"PowerOfANegativeDenormalToOne", [] { return Power(-kThreeTimesTwoToMinus16400, 1); },
     MathFault::kNone, -kThreeTimesTwoToMinus16400},
    {"PowerOfADenormalSquaredUnderflows", [] { return Power(kThreeTimesTwoToMinus16400, 2); },
     MathFault::kNone, 0},
    {"PowerOfADenormalToMinusOneOverflows", [] { return Power(kThreeTimesTwoToMinus16400, -1); },
     MathFault::kOverflow, 0},
    {"PowerOfADenormalToMinusOne", [] { return Power(kOneAndAHalfTimesTwoToMinus16383, -1); },
     MathFault::kNone, 1 / kOneAndAHalfTimesTwoToMinus16383},
    {"PowerOfInfinityToAHalfOverflows", [] { return Power(kInfinity, 0.5); }, MathFault::kOverflow,
     0},
    {"PowerOfInfinityToMinusAHalf", [] { return Power(kInfinity, -0.5); }, MathFault::kNone, 0},
    {"PowerOfNaN", [] { return Power(kNaN, 2); }, MathFault::kInvalid, 0},
    {"PowerToNaN", [] { return Power(2, kNaN); }, MathFault::kInvalid, 0},
};

class ElementaryFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ElementaryFault, IsAsTheRulesSay) {
  const MathResult result = GetParam().call();
  EXPECT_EQ(result.fault, GetParam().fault);
  EXPECT_EQ(BitsOf(result.value), BitsOf(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Cases, ElementaryFault, ::testing::ValuesIn(kFaultCases),
                         testing::CaseName());

TEST(Elementary, PiIsRoundedToNearest) {
  EXPECT_EQ(BitsOf(Pi()), (Bits{0x4000, 0xC90FDAA22168C235}));
}

}  // namespace
}  // namespace zorvant
