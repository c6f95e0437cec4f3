// The excitation signals and the response integrator: exact samples, extremes and the errors.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "case_name.h"
#include "dialogue/problem_entry.h"
#include "extended_model.h"
#include "formula/formula.h"
#include "session.h"
#include "solve_model.h"
#include "solver/excitation.h"
#include "solver/fcn.h"
#include "solver/solve_response.h"
#include "solver/stores.h"
#include "solver_system.h"
#include "stop_raised.h"

namespace zorvant {
namespace {

using testing::Extended;
using testing::Extremes;
using testing::ExtremesOf;
using testing::FromFloat;
using testing::PrintTo;
using testing::ToFloat;

using testing::kImpulse;
using testing::kOther;
using testing::kRamp;
using testing::kStep;
using testing::ModelRun;
using testing::RunModel;
constexpr int16_t kFast = 100;
constexpr int16_t kAccurate = 1000;

// A problem as problem entry leaves it: coefficients highest power first, zero states.
ProgramState Problem(std::vector<float> a, std::vector<float> b, float kind, float time_limit,
                     int16_t nsteps, float slope = 0) {
  const auto dt = static_cast<float>(static_cast<zorvant::Extended>(time_limit) / nsteps);
  ProgramState s = testing::SystemWithTimeStep(std::move(a), std::move(b), kind, dt, nsteps, slope);
  s.TLIMIT = time_limit;
  return s;
}

void Solve(ProgramState& s) {
  FaultRecord fault;
  SolveResponse(s, fault);
  EXPECT_EQ(fault.PendingFault, 0);
}

std::vector<float> Samples(const ProgramState& s) {
  return {s.Y.begin(), s.Y.begin() + s.NSTEPS + 1};
}

// 1/(s + 1)
const std::vector<float> kLagA = {0, 1};
const std::vector<float> kLagB = {1, 1};

// ---------------------------------------------------------------------------------------------
// Worked values of 1/(s + 1) with a time limit of 100, fast: DT = 1, every value exact.

struct Worked {
  const char* name;
  float kind;
  std::vector<float> first_samples;
  Extremes extremes;
};

class WorkedValues : public ::testing::TestWithParam<Worked> {};

TEST_P(WorkedValues, AreTheFirstEightSamplesAndTheExtremes) {
  const Worked& w = GetParam();
  ProgramState s = Problem(kLagA, kLagB, w.kind, 100, kFast);
  Solve(s);
  for (std::size_t k = 0; k < w.first_samples.size(); ++k) {
    EXPECT_EQ(s.Y[k], w.first_samples[k]) << "Y(" << k << ")";
  }
  EXPECT_EQ(ExtremesOf(s), w.extremes);
  EXPECT_EQ(s.K, kFast + 1);
  EXPECT_EQ(s.T, 100);
}

INSTANTIATE_TEST_SUITE_P(
    LagTimeLimit100, WorkedValues,
    ::testing::Values(Worked{"Step",
                             kStep,
                             {0.5, 1.25, 1.375, 1.0625, 0.84375, 0.890625, 1.0234375, 1.06640625},
                             {1.375, 2, 0, 0}},
                      Worked{"Impulse",
                             kImpulse,
                             {0.5, 0.75, 0.125, -0.3125, -0.21875, 0.046875, 0.1328125, 0.04296875},
                             {0.75, 1, -0.3125, 3}}),
    testing::CaseName());

// ---------------------------------------------------------------------------------------------
// The same steps worked in the integer model of the arithmetic: what the samples must be, bit
// for bit, when the grouping and the roundings are the ones the program promises.

// The model itself, against the program's extended type (the hardware's or the software one) on
// operations whose operands are singles.
TEST(ExtendedModel, AgreesWithTheProgramsTypeOnSingleOperands) {
  using Program = zorvant::Extended;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> exponent(-40, 40);
  std::uniform_int_distribution<uint32_t> mantissa(0, (1U << 23) - 1);
  const auto single = [&] {
    const float unit = 1.0F + static_cast<float>(mantissa(random)) / (1 << 23);
    return std::ldexp(random() % 2 != 0 ? -unit : unit, exponent(random));
  };
  // mant * 2^exp: a scaling by a power of two far inside the range is exact.
  const auto exact = [](const Extended& x) {
    const Program m = Program(x.mant) * Program(std::ldexp(1.0, x.exp));
    return x.negative ? -m : m;
  };
  for (int i = 0; i < 20000; ++i) {
    const float p = single();
    const float q = single();
    const float r = single();
    const Program pq = static_cast<Program>(p) * q;
    ASSERT_TRUE(exact(testing::Multiply(FromFloat(p), FromFloat(q))) == pq);
    ASSERT_TRUE(exact(testing::Add(testing::Multiply(FromFloat(p), FromFloat(q)), FromFloat(r))) ==
                pq + r)
        << p << " " << q << " " << r;
    ASSERT_TRUE(exact(testing::Subtract(FromFloat(p), FromFloat(r))) ==
                static_cast<Program>(p) - r);
    ASSERT_TRUE(exact(testing::Reciprocal(FromFloat(p))) == 1 / static_cast<Program>(p));
    ASSERT_EQ(ToFloat(testing::Add(testing::Multiply(FromFloat(p), FromFloat(q)), FromFloat(r))),
              static_cast<float>(pq + r));
  }
}

// Sums of full 64-bit significands, against the program's type: every distance between the two
// up to beyond the last place, near-cancellations, and the ties (significands of one bit or of
// all bits) that rounding must take to the even neighbour.
TEST(ExtendedModel, AddsFullSignificandsAsTheProgramsTypeDoes) {
  using Program = zorvant::Extended;
  std::mt19937_64 random(20270103);
  const auto significand = [&] {
    switch (random() % 4) {
      case 0:
        return uint64_t{1} << 63;
      case 1:
        return ~uint64_t{0};
      default:
        return random() | uint64_t{1} << 63;
    }
  };
  const auto exact = [](const Extended& x) {
    const Program m = Program(x.mant) * Program(std::ldexp(1.0, x.exp));
    return x.negative ? -m : m;
  };
  for (int i = 0; i < 200000; ++i) {
    const Extended a{random() % 2 != 0, significand(), -63 + static_cast<int>(random() % 41) - 20};
    Extended b{random() % 2 != 0, significand(), a.exp - static_cast<int>(random() % 141) + 70};
    if (i % 8 == 0) {  // near a's negation
      b = {!a.negative, a.mant ^ (random() % 8), a.exp};
      if (b.mant < uint64_t{1} << 63) b.mant = a.mant;
    }
    const Program want = exact(a) + exact(b);
    ASSERT_TRUE(exact(testing::Add(a, b)) == want)
        << std::hex << a.negative << " " << a.mant << " " << std::dec << a.exp << " + " << std::hex
        << b.negative << " " << b.mant << " " << std::dec << b.exp;
  }
}

// Stores below 2^-126: whole units of 2^-149 (denormals or zero, with the sign), rounded from the
// exact sum, never from its 24-bit rounding; denormal operands too.
TEST(ExtendedModel, StoresTinyValuesAsTheProgramsTypeDoes) {
  using Program = zorvant::Extended;
  std::mt19937 random(20261220);
  std::uniform_int_distribution<uint32_t> mantissa(1, (1U << 24) - 1);
  const auto tiny = [&](int low, int high) {
    const int exponent = std::uniform_int_distribution<int>(low, high)(random);
    const float unit = static_cast<float>(mantissa(random)) / (1 << 23);
    return std::ldexp(random() % 2 != 0 ? -unit : unit, exponent);
  };
  for (int i = 0; i < 20000; ++i) {
    const float p = tiny(-80, -40);
    const float q = tiny(-90, -50);
    const float r = tiny(-149, -120);
    const float want = static_cast<float>(static_cast<Program>(p) * q + r);
    const float got =
        ToFloat(testing::Add(testing::Multiply(FromFloat(p), FromFloat(q)), FromFloat(r)));
    ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want))
        << p << " " << q << " " << r;
  }
}

TEST(SolveResponse, TimeLimit10EndsAtTheFloatTheArithmeticGives) {
  ProgramState s = Problem(kLagA, kLagB, kStep, 10, kFast);
  ASSERT_EQ(s.DT, 0.1F);
  const ModelRun model = RunModel(s);
  Solve(s);

  EXPECT_EQ(Samples(s), model.samples);
  EXPECT_EQ(s.Y[0], 0.05F);
  for (int k = 1; k <= kFast; ++k) EXPECT_LT(s.Y[k - 1], s.Y[k]) << "K = " << k;
  char eight_digits[32];
  std::snprintf(eight_digits, sizeof eight_digits, "%.8g", static_cast<double>(s.Y[kFast]));
  EXPECT_STREQ(eight_digits, "0.99998695");
  EXPECT_EQ(ExtremesOf(s), (Extremes{model.samples.back(), 10, 0, 0}));
  EXPECT_EQ(ExtremesOf(s), model.extremes);
}

struct ModelCase {
  const char* name;
  std::vector<float> a, b;
  float kind, time_limit;
  int16_t nsteps;
  float slope;
};

class SolvedSystem : public ::testing::TestWithParam<ModelCase> {};

TEST_P(SolvedSystem, AgreesWithTheModelInEverySampleAndTheExtremes) {
  const ModelCase& c = GetParam();
  ProgramState s = Problem(c.a, c.b, c.kind, c.time_limit, c.nsteps, c.slope);
  const ModelRun model = RunModel(s);
  Solve(s);
  EXPECT_EQ(Samples(s), model.samples);
  EXPECT_EQ(ExtremesOf(s), model.extremes);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, SolvedSystem,
    ::testing::Values(
        // B(0) = 3: the reciprocal is inexact, and a division would round differently.
        ModelCase{"ThirdOrderLeadingThree", {0, 0, 1, 4}, {3, 18, 33, 18}, kStep, 10, kAccurate, 0},
        ModelCase{"UnderdampedRamp", {0, 0.5, 1}, {1, 0.7F, 1.3F}, kRamp, 20, kFast, -0.75F},
        ModelCase{"SecondOrderImpulse", {1, 2, 3}, {2, 3, 5}, kImpulse, 7, kAccurate, 0},
        ModelCase{"NegativeTimeLimit", kLagA, kLagB, kStep, -10, kFast, 0},
        // DT = 4097/4096: Y(0) = 1 + 2^-24 + 2^-60 in the extended format, which rounds to the
        // single 1 + 2^-23; a sum in double would drop the 2^-60 and round the tie to 1.
        ModelCase{"OutputSumNeedsTheExtendedFormat",
                  {1, 16773121 * 0x1p-47F},
                  {1, 1},
                  kStep,
                  100.0244140625F,
                  kFast,
                  0},
        // With B(1) = 0 the highest derivative stays 1 and state 1 is (K + 1/2) DT, so Y(K) =
        // 1 + (2K + 1)(2^-24 + 2^-60): at every even K a sum in double rounds a tie to even
        // where the extended format rounds up.
        ModelCase{"OutputSumNeedsTheExtendedFormatAtEveryStep",
                  {1, 16773121 * 0x1p-47F},
                  {1, 0},
                  kStep,
                  100.0244140625F,
                  kFast,
                  0}),
    testing::CaseName());

// At K = 1 the feedback sum is -(55 x 33554311 - 1), so EI - SUM is 55 x 33554311 exactly.
// Divided by 55 that is the tie 33554311, which goes to the even 33554312; times the extended
// reciprocal of 55, which lies below 1/55, it rounds down to 33554310 instead.
TEST(SolveResponse, MultipliesByTheReciprocalOfTheLeadingCoefficient) {
  ProgramState s = Problem({1, 0}, {55, -101501796352.0F}, kStep, 2, 1);
  const ModelRun model = RunModel(s);
  Solve(s);
  EXPECT_EQ(s.SUM, -1845487104.0F);
  EXPECT_EQ(s.Y[1], 33554310.0F);
  EXPECT_EQ(s.Y[1], model.samples[1]);
}

// ---------------------------------------------------------------------------------------------
// Excitation: with the gain 1/1 of order 0 every sample is the step's input EI.

struct KindCase {
  const char* name;
  float kind;
  float slope;
  std::function<float(int k)> input;  // with DT = 0.5
};

class ExcitationKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ExcitationKinds, ReachTheSamplesThroughAUnitGain) {
  const KindCase& c = GetParam();
  ProgramState s = Problem({1}, {1}, c.kind, 50, kFast, c.slope);
  ASSERT_EQ(s.DT, 0.5F);
  Solve(s);
  for (int k = 0; k <= kFast; ++k) ASSERT_EQ(s.Y[k], c.input(k)) << "K = " << k;
}

const auto kImpulseOfHalfStep = [](int k) { return k == 0 ? 2.0F : 0.0F; };
const auto kUnit = [](int) { return 1.0F; };
const auto kNothing = [](int) { return 0.0F; };
// Whatever FCN the program was built with, at T = K * DT.
const auto kFunction = [](int k) { return static_cast<float>(FCN(static_cast<float>(k) * 0.5F)); };

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExcitationKinds,
    ::testing::Values(
        KindCase{"Impulse", 1, 0, kImpulseOfHalfStep}, KindCase{"Zero", 0, 0, kImpulseOfHalfStep},
        KindCase{"MinusOne", -1, 0, kImpulseOfHalfStep}, KindCase{"Five", 5, 0, kImpulseOfHalfStep},
        KindCase{"Thousand", 1000, 0, kImpulseOfHalfStep},
        KindCase{"HalfToEvenZero", 0.5F, 0, kImpulseOfHalfStep}, KindCase{"Step", 2, 0, kUnit},
        KindCase{"OneAndAHalfToEvenTwo", 1.5F, 0, kUnit},
        KindCase{"TwoAndAHalfToEvenTwo", 2.5F, 0, kUnit},
        KindCase{"Ramp", 3, 2, [](int k) { return static_cast<float>(k); }},
        KindCase{"FallingRamp", 3, -2, [](int k) { return -static_cast<float>(k); }},
        KindCase{"TwoPointSixRampWithoutSlope", 2.6F, 0, kNothing},
        KindCase{"ThreePointTwoRampWithoutSlope", 3.2F, 0, kNothing},
        KindCase{"Other", 4, 0, kFunction},
        KindCase{"ThreeAndAHalfToEvenFour", 3.5F, 0, kFunction}),
    testing::CaseName());

TEST(Excitation, ImpulseIsOneOverDtAtTheFirstStepOnly) {
  ProgramState s;
  s.KIND = kImpulse;
  s.DT = -0.25F;
  FaultRecord fault;
  s.K = 0;
  Excitation(CheckedStores{fault}, s, nullptr);
  EXPECT_EQ(s.EI, -4);
  s.K = 1;
  Excitation(CheckedStores{fault}, s, nullptr);
  EXPECT_EQ(s.EI, 0);
}

// The delivered FCN is 1 at every time, so kind 4 is a step; a build configured with a user's
// FCN has no such expectation.
TEST(SolveResponse, KindFourFollowsTheDeliveredFunctionLikeAStep) {
#ifndef ZORVANT_DELIVERED_FCN
  GTEST_SKIP() << "configured with another FCN (ZORVANT_FCN_SOURCE)";
#endif
  ProgramState step = Problem(kLagA, kLagB, kStep, 10, kAccurate);
  ProgramState other = Problem(kLagA, kLagB, kOther, 10, kAccurate);
  Solve(step);
  Solve(other);
  EXPECT_EQ(Samples(other), Samples(step));
  EXPECT_EQ(ExtremesOf(other), ExtremesOf(step));
}

// ---------------------------------------------------------------------------------------------
// Edge cases of the integrator.

TEST(SolveResponse, OrderZeroIsTheInputTimesTheGain) {
  ProgramState s = Problem({3}, {2}, kStep, 10, kFast);
  Solve(s);
  EXPECT_EQ(Samples(s), std::vector<float>(kFast + 1, 1.5F));
  EXPECT_EQ(ExtremesOf(s), (Extremes{1.5, 0, 0, 0}));
}

TEST(SolveResponse, ZeroNumeratorGivesZeroSamplesAndExtremes) {
  ProgramState s = Problem({0, 0, 0}, {1, 2, 1}, kStep, 10, kAccurate);
  Solve(s);
  EXPECT_EQ(Samples(s), std::vector<float>(kAccurate + 1, 0.0F));
  EXPECT_EQ(ExtremesOf(s), (Extremes{0, 0, 0, 0}));
}

TEST(SolveResponse, NegativeTimeLimitRunsTimeDownwards) {
  ProgramState s = Problem(kLagA, kLagB, kStep, -10, kFast);
  Solve(s);
  EXPECT_EQ(s.DT, -0.1F);
  EXPECT_EQ(s.T, -10);
  // Backwards in time the lag's response runs away below zero, the lowest at the end.
  EXPECT_EQ(ExtremesOf(s), (Extremes{0, 0, s.Y[kFast], -10}));
  EXPECT_LT(s.Y[kFast], -1000);
}

TEST(SolveResponse, TimeLimitZeroHoldsTheFirstIntegration) {
  // DT = 0: X(1, 0) = EI / B(0) at every step, the lower state stays 0, Y = A(0) * X(1, 0).
  ProgramState s = Problem({2, 1}, {1, 1}, kStep, 0, kFast);
  Solve(s);
  EXPECT_EQ(Samples(s), std::vector<float>(kFast + 1, 2.0F));
  EXPECT_EQ(s.T, 0);
  EXPECT_EQ(ExtremesOf(s), (Extremes{2, 0, 0, 0}));
}

TEST(SolveResponse, RepeatedRunAfterTheResetReproducesTheFirst) {
  ProgramState s = Problem({0, 0, 1, 4}, {3, 18, 33, 18}, kImpulse, 10, kAccurate);
  Solve(s);
  const std::vector<float> first = Samples(s);
  const Extremes first_extremes = ExtremesOf(s);
  ResetRun(s);
  Solve(s);
  EXPECT_EQ(Samples(s), first);
  EXPECT_EQ(ExtremesOf(s), first_extremes);
}

TEST(SolveResponse, EachRunAfterTheResetShowsOnlyItsOwnSamples) {
  const auto fresh = [](int16_t nsteps) {
    ProgramState s = Problem(kLagA, kLagB, kImpulse, 10, nsteps);
    Solve(s);
    return s;
  };
  ProgramState s = Problem(kLagA, kLagB, kImpulse, 10, kFast);
  for (const int16_t nsteps : {kFast, kAccurate, kFast}) {
    SCOPED_TRACE(nsteps);
    s.NSTEPS = nsteps;
    s.DT = static_cast<float>(static_cast<zorvant::Extended>(s.TLIMIT) / nsteps);
    Solve(s);
    const ProgramState alone = fresh(nsteps);
    EXPECT_EQ(s.Y, alone.Y);  // all 1001 samples: none is left from the run before
    EXPECT_EQ(ExtremesOf(s), ExtremesOf(alone));
    ResetRun(s);
  }
}

// ---------------------------------------------------------------------------------------------
// Every way a problem ends in an error stop, typed in as a user would.

struct ErrorCase {
  const char* name;
  const char* keys;  // kind, slope, order, coefficients, time limit, accuracy
  ErrorStopUnwind stop;
  int16_t step;                 // the step K the solve stopped in, -1 for a stop before the solve
  const char* input = nullptr;  // the formula of --input, if any
};

class ErrorStops : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorStops, StopWithTheirNumberAndLocation) {
  const ErrorCase& c = GetParam();
  testing::Session session(c.keys);
  ProgramState& s = session.state;
  std::optional<Formula> input;
  if (c.input != nullptr) input.emplace(std::get<Formula>(ReadFormula(c.input)));
  bool solving = false;
  EXPECT_EQ(testing::StopRaisedBy([&] {
              EnterProblem(session.console, s);
              EnterRunSettings(session.console, s);
              solving = true;
              SolveResponse(s, session.console.fault, input ? &*input : nullptr, [] {});
            }),
            c.stop);
  EXPECT_EQ(solving ? s.K : -1, c.step);
  EXPECT_EQ(session.keys.Remaining(), 0U) << "stopped before every answer was asked";
}

INSTANTIATE_TEST_SUITE_P(
    Problems, ErrorStops,
    ::testing::Values(
        // The reciprocal of B(0), checked with the highest derivative it forms.
        ErrorCase{"ZeroLeadingDenominator", "2\n1\n0\n1\n0\n1\n10\nF\n", {kErrorDivision, 213}, 0},
        ErrorCase{"ImpulseWithTimeLimitZero", "1\n1\n0\n1\n1\n1\n0\nF\n", {kErrorDivision, 202}, 0},
        // X is the first array allocated.
        ErrorCase{"Order9000", "2\n9000\n", {kErrorArraySize, 113}, -1},
        ErrorCase{"OrderMinusOne", "2\n-1\n", {kErrorArraySize, 113}, -1},
        ErrorCase{"Order40000", "2\n40000\n", {kErrorOverflow, 112}, -1},
        ErrorCase{"CoefficientBeyondSingle", "2\n1\n1E39\n", {kErrorOverflow, 122}, -1},
        ErrorCase{"TimeLimitBeyondSingle", "2\n0\n1\n1\n1E39\n", {kErrorOverflow, 124}, -1},
        // 1/(s - 1) with DT = 10 grows by 3 + sqrt(14) a step and leaves the single range at K
        // = 46, in the state that integrates the highest derivative.
        ErrorCase{
            "UnstableSystemOverflows", "2\n1\n0\n1\n1\n-1\n1000\nF\n", {kErrorOverflow, 214}, 46},
        // DT = 1E-42, a subnormal: its reciprocal is beyond the single range.
        ErrorCase{"ImpulseBeyondSingle", "1\n0\n1\n1\n1E-40\nF\n", {kErrorOverflow, 202}, 0},
        // T x M = 4E38 at T = 4.
        ErrorCase{"RampBeyondSingle", "3\n1E38\n0\n1\n1\n100\nF\n", {kErrorOverflow, 205}, 4},
        ErrorCase{"KindBeyondSixteenBits", "1E10\n0\n1\n1\n1\nF\n", {kErrorOverflow, 201}, 0},
        // The input formula's faults, each at the kind-4 store as a compiled FCN's value would
        // stop there; DT = 1, so T = K. The first step is made in the written order, the later
        // ones in one pass.
        ErrorCase{
            "FormulaDividesByZero", "4\n0\n1\n1\n100\nF\n", {kErrorDivision, 206}, 3, "1/(T - 3)"},
        ErrorCase{"FormulaLogOfZero", "4\n0\n1\n1\n100\nF\n", {kErrorDivision, 206}, 0, "log(T)"},
        ErrorCase{"FormulaInvalid", "4\n0\n1\n1\n100\nF\n", {kErrorInvalid, 206}, 4, "sqrt(3 - T)"},
        // e^12000 is beyond the extended range; e^11000 * 1E-4940 is a single's 0.
        ErrorCase{"FormulaOverflows",
                  "4\n0\n1\n1\n100\nF\n",
                  {kErrorOverflow, 206},
                  12,
                  "exp(1000 * T) * 1e-4940"},
        // e^(10 T) leaves the single range at T = 9 only when stored.
        ErrorCase{
            "FormulaBeyondSingle", "4\n0\n1\n1\n100\nF\n", {kErrorOverflow, 206}, 9, "exp(10 * T)"},
        // Only kind 4 takes the formula.
        ErrorCase{
            "FormulaOfAStepRun", "2\n1\n0\n1\n0\n1\n10\nF\n", {kErrorDivision, 213}, 0, "1/0"}),
    testing::CaseName());

TEST(ErrorStops, NoResultOfAFaultedRunIsShown) {
  testing::Session session("2\n1\n0\n1\n0\n1\n10\nF\n");
  EXPECT_EQ(session.Run(), kFailureEnd);
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(session.Row(row).find("GRAPHIC PLOT"), std::string::npos) << "row " << row;
  }
}

// ---------------------------------------------------------------------------------------------
// Against the exact step response: the integration error falls about tenfold with the step.

struct StableSystem {
  const char* name;
  std::vector<float> a, b;
  std::vector<std::complex<double>> poles;  // the roots of B, all simple
};

std::complex<double> Polynomial(const std::vector<float>& c, std::complex<double> s) {
  std::complex<double> value = 0;
  for (const float coefficient : c) value = value * s + static_cast<double>(coefficient);
  return value;
}

std::complex<double> Derivative(const std::vector<float>& c, std::complex<double> s) {
  std::complex<double> value = 0;
  const std::size_t n = c.size() - 1;
  for (std::size_t j = 0; j < n; ++j) value = value * s + static_cast<double>(c[j]) * double(n - j);
  return value;
}

// The inverse transform of A(s) / (s B(s)) by its residues: the final value and one decaying
// term per pole.
double ExactStepResponse(const StableSystem& system, double t) {
  double y = static_cast<double>(system.a.back()) / static_cast<double>(system.b.back());
  for (const std::complex<double> p : system.poles) {
    y += (Polynomial(system.a, p) / (p * Derivative(system.b, p)) * std::exp(p * t)).real();
  }
  return y;
}

double LargestError(const StableSystem& system, int16_t nsteps) {
  ProgramState s = Problem(system.a, system.b, kStep, 10, nsteps);
  Solve(s);
  double largest = 0;
  for (int k = 0; k <= nsteps; ++k) {
    const double t = static_cast<double>(k) * s.DT;
    largest = std::max(largest, std::fabs(s.Y[k] - ExactStepResponse(system, t)));
  }
  return largest;
}

class ErrorFromTheExactResponse : public ::testing::TestWithParam<StableSystem> {};

TEST_P(ErrorFromTheExactResponse, ShrinksTenfoldFromFastToAccurate) {
  const StableSystem& system = GetParam();
  for (const auto p : system.poles) {
    ASSERT_LT(std::abs(Polynomial(system.b, p)), 1e-9) << "not a pole: " << p;
  }
  const double fast = LargestError(system, kFast);
  const double accurate = LargestError(system, kAccurate);
  EXPECT_LT(fast, 0.2);
  EXPECT_GT(fast / accurate, 7) << "fast " << fast << ", accurate " << accurate;
  EXPECT_LT(fast / accurate, 14) << "fast " << fast << ", accurate " << accurate;
}

const double kHalfRootThree = std::sqrt(3.0) / 2;

INSTANTIATE_TEST_SUITE_P(
    Orders1To4, ErrorFromTheExactResponse,
    ::testing::Values(
        StableSystem{"Lag", kLagA, kLagB, {-1.0}},
        StableSystem{
            "Underdamped", {0, 0, 2}, {2, 2, 2}, {{-0.5, kHalfRootThree}, {-0.5, -kHalfRootThree}}},
        StableSystem{"ThirdOrderWithZero", {0, 0, 1, 4}, {3, 18, 33, 18}, {-1.0, -2.0, -3.0}},
        StableSystem{
            "FourthOrder", {0, 0, 0, 0, 24}, {1, 10, 35, 50, 24}, {-1.0, -2.0, -3.0, -4.0}}),
    testing::CaseName());

}  // namespace
}  // namespace zorvant
