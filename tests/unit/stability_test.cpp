// The stability judgements: the system's, as a table of denominators whose roots are known, and
// the step's boundary, against the guide's table and the closed forms of the first and second
// order; whether a step is beyond it, just either side of it.
#include "stability/stability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "built_program.h"
#include "case_name.h"

namespace zorvant {
namespace {

using testing::PrintTo;

// Exact on every build: long double holds the extended format where the tests run.
double AsDouble(Extended x) {
  return static_cast<double>(static_cast<long double>(x));
}

struct SystemCase {
  const char* name;
  std::vector<float> b;  // highest power first
  SystemVerdict verdict;
};

const SystemCase kSystemCases[] = {
    {"Constant", {2}, SystemVerdict::kStable},
    {"FirstOrder", {1, 1}, SystemVerdict::kStable},
    {"Integrator", {1, 0}, SystemVerdict::kNotStable},
    {"GrowingExponential", {1, -1}, SystemVerdict::kNotStable},
    // -s - 1 has the root -1 as s + 1 has.
    {"NegativeLeadingCoefficient", {-1, -1}, SystemVerdict::kStable},
    {"NegativeLeadingUnstable", {-1, 1}, SystemVerdict::kNotStable},
    {"DampedPair", {1, 0.4F, 1}, SystemVerdict::kStable},
    {"UndampedPair", {1, 0, 1}, SystemVerdict::kNotStable},
    {"RealPairEitherSide", {1, 0, -1}, SystemVerdict::kNotStable},
    {"GrowingPair", {1, -0.4F, 1}, SystemVerdict::kNotStable},
    {"DoubleIntegrator", {1, 0, 0}, SystemVerdict::kNotStable},
    // Every coefficient positive, yet (s + 1)(s^2 - 0.5 s + 4) has a growing pair.
    {"PositiveCoefficientsGrowingPair", {1, 0.5F, 3.5F, 4}, SystemVerdict::kNotStable},
    // (s + 1)^4 (s^2 + 0.01 s + 1): stable; (s + 1)^4 (s^2 - 0.01 s + 1): one growing pair.
    {"SixthOrderStable", {1, 4.01F, 7.04F, 8.06F, 7.04F, 4.01F, 1}, SystemVerdict::kStable},
    {"SixthOrderOneGrowingPair",
     {1, 3.99F, 6.96F, 7.94F, 6.96F, 3.99F, 1},
     SystemVerdict::kNotStable},
    // (s + 1)^10, and (s + 1)^8 (s^2 - 0.02 s + 1) with its growing pair.
    {"TenthOrderStable", {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1}, SystemVerdict::kStable},
    {"TenthOrderOneGrowingPair",
     {1, 7.98F, 28.84F, 63.44F, 96.88F, 110.6F, 96.88F, 63.44F, 28.84F, 7.98F, 1},
     SystemVerdict::kNotStable},
    // (s + 1)^8 (s^2 + 1), exact in floats: the pair on the axis, whose Routh entry rounds to a
    // residue above 0, is still found.
    {"TenthOrderPairOnTheAxis",
     {1, 8, 29, 64, 98, 112, 98, 64, 29, 8, 1},
     SystemVerdict::kNotStable},
    // The least damping told from none: s^2 + 2 zeta s + 1 with zeta 1e-7 and 1e-9.
    {"PairDampingOneIn10To7", {1, 2e-7F, 1}, SystemVerdict::kStable},
    {"PairDampingOneIn10To9", {1, 2e-9F, 1}, SystemVerdict::kNotStable},
};

class JudgedSystem : public ::testing::TestWithParam<SystemCase> {};

TEST_P(JudgedSystem, IsAsItsRootsSay) {
  EXPECT_EQ(JudgeSystem(GetParam().b), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(Cases, JudgedSystem, ::testing::ValuesIn(kSystemCases),
                         testing::CaseName());

TEST(JudgedSystem, AboveTheLargestOrderIsNotJudged) {
  std::vector<float> b(kLargestJudgedOrder + 2, 1.0F);
  EXPECT_EQ(JudgeSystem(b), SystemVerdict::kNotJudged);
  b.pop_back();
  EXPECT_NE(JudgeSystem(b), SystemVerdict::kNotJudged);
}

// The guide's table of boundaries, each to the 3 significant digits it shows.
struct BoundaryCase {
  const char* name;
  std::vector<float> b;
  double guide;
};

const BoundaryCase kGuideCases[] = {
    {"SPlus1", {1, 1}, 2},
    {"SPlus5", {1, 5}, 0.4},
    {"TwoSPlus1", {2, 1}, 4},
    {"PairDamping01", {1, 0.2F, 1}, 0.198},
    {"PairDamping02", {1, 0.4F, 1}, 0.384},
    {"PairFrequency2", {1, 2, 4}, 0.382},
    {"PairDamping07", {1, 1.4F, 1}, 0.828},
    {"Roots1And2", {1, 3, 2}, 0.525},
    {"Root1Twice", {1, 2, 1}, 0.764},
    {"Roots1And10", {1, 11, 10}, 0.167},
    {"Root1Thrice", {1, 3, 3, 1}, 0.469},
    {"Roots1To3", {1, 6, 11, 6}, 0.242},
    {"Root1AndPair", {1, 1.4F, 1.4F, 1}, 0.528},
    {"ThirdOrderButterworth", {1, 2, 2, 1}, 0.579},
    {"Root1FourTimes", {1, 4, 6, 4, 1}, 0.338},
};

// Half a unit of `expected`'s third significant digit.
double HalfThirdDigit(double expected) {
  return 0.5 * std::pow(10.0, std::floor(std::log10(expected)) - 2);
}

class GuideBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(GuideBoundary, IsTheGuides) {
  const BoundaryCase& c = GetParam();
  const double boundary = AsDouble(JudgeStep(c.b, 1).boundary);
  EXPECT_NEAR(boundary, c.guide, HalfThirdDigit(c.guide));
}

// Just below the boundary the step is stable, just above it is not, and on it a root lies on
// the unit circle: beyond.
TEST_P(GuideBoundary, DividesStableStepsFromTheOthers) {
  const BoundaryCase& c = GetParam();
  const Extended boundary = JudgeStep(c.b, 1).boundary;
  EXPECT_FALSE(JudgeStep(c.b, Extended(0.97) * boundary).beyond);
  EXPECT_TRUE(JudgeStep(c.b, Extended(1.03) * boundary).beyond);
  EXPECT_FALSE(JudgeStep(c.b, Extended(1e-6) * boundary).beyond);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuideBoundary, ::testing::ValuesIn(kGuideCases),
                         testing::CaseName());

// The first order's boundary is 2 b0/b1, where a root reaches the circle. The boundary is the
// smallest float step at or above it, so that its 3 digits are its own: 0.04 for s + 50, whose
// nearest extended value lies below 0.04. A float times a float is exact in the extended format.
TEST(StabilityBoundary, FirstOrderIsTheSmallestFloatAtTwiceTheTimeConstant) {
  for (const float b1 : {1.0F, 5.0F, 0.25F, 3.0F, 50.0F, 100.0F, 7e-6F}) {
    SCOPED_TRACE(b1);
    const std::vector<float> b{1, b1};
    const Extended boundary = JudgeStep(b, 1).boundary;
    const auto single = static_cast<float>(boundary);
    ASSERT_EQ(Extended(single), boundary);
    EXPECT_GE(Extended(single) * b1, 2);
    const float below = BitCast<float>(BitCast<uint32_t>(single) - 1);
    EXPECT_LT(Extended(below) * b1, 2);
    EXPECT_TRUE(JudgeStep(b, boundary).beyond);
    EXPECT_FALSE(JudgeStep(b, below).beyond);
  }
}

// The second order's closed form, 4p / (2q + p^2 + sqrt(4q^2 + p^4)) with p = b1/b0 and
// q = b2/b0, over a range of damping and scale, to within a float's last bit above it; a
// negative leading coefficient gives the same.
TEST(StabilityBoundary, SecondOrderIsTheClosedForm) {
  for (const double zeta : {0.001, 0.05, 0.3, 0.7071, 1.0, 3.0, 50.0}) {
    for (const double w : {0.01, 1.0, 300.0}) {
      SCOPED_TRACE(::testing::Message() << "zeta " << zeta << ", w " << w);
      const std::vector<float> b{1, static_cast<float>(2 * zeta * w), static_cast<float>(w * w)};
      const double p = b[1];
      const double q = b[2];
      const double closed = 4 * p / (2 * q + p * p + std::sqrt(4 * q * q + p * p * p * p));
      const double boundary = AsDouble(JudgeStep(b, 1).boundary);
      EXPECT_GE(boundary, closed * (1 - 1e-15));
      EXPECT_LE(boundary, closed * (1 + 0x1p-23));
      const std::vector<float> negated{-b[0], -b[1], -b[2]};
      EXPECT_EQ(JudgeStep(negated, 1).boundary, JudgeStep(b, 1).boundary);
    }
  }
}

// The boundaries of tests/data/step_boundaries.txt, worked out in exact rational arithmetic by
// step_boundaries.py there, for every order the judgements are made at: each to a part in a
// million, so that rounded down to 3 digits it is the exact boundary's.
TEST(StabilityBoundary, IsTheExactOneAtEveryJudgedOrder) {
  std::ifstream in(std::string(testing::kTestData) + "/step_boundaries.txt");
  ASSERT_TRUE(in) << "tests/data/step_boundaries.txt";
  std::set<int> orders;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    std::string exact_text;
    fields >> name >> exact_text;
    std::vector<float> b;
    for (std::string text; fields >> text;) b.push_back(std::strtof(text.c_str(), nullptr));
    const int order = static_cast<int>(b.size()) - 1;
    if (order > kLargestJudgedOrder) continue;
    SCOPED_TRACE(name);
    orders.insert(order);
    const double exact = std::strtod(exact_text.c_str(), nullptr);
    ASSERT_EQ(JudgeSystem(b), SystemVerdict::kStable);
    EXPECT_NEAR(AsDouble(JudgeStep(b, 1).boundary), exact, 1e-6 * exact);
  }
  for (int order = 1; order <= kLargestJudgedOrder; ++order) {
    EXPECT_TRUE(orders.contains(order)) << "no case of order " << order;
  }
}

}  // namespace
}  // namespace zorvant
