// The solver's one-pass form against the written order (solver/step_in_order.h): the same bits,
// the same first fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "solve_model.h"
#include "solve_outcome.h"
#include "solver/solve_locations.h"
#include "solver/solve_response.h"
#include "solver_system.h"

namespace zorvant {
namespace {

using testing::FirstDifference;
using testing::ModelDifference;
using testing::RunSolve;
using testing::SolveOutcome;

using testing::kImpulse;
using testing::kRamp;
using testing::kStep;

ProgramState System(std::vector<float> a, std::vector<float> b, float kind, float dt,
                    int16_t nsteps, float slope = 0) {
  return testing::SystemWithTimeStep(std::move(a), std::move(b), kind, dt, nsteps, slope);
}

SolveOutcome Reference(const ProgramState& s) {
  return RunSolve(testing::SolveInWrittenOrder, s);
}

SolveOutcome OnePass(const ProgramState& s) {
  return RunSolve([](ProgramState& t, FaultRecord& fault) { SolveResponse(t, fault); }, s);
}

// ---------------------------------------------------------------------------------------------
// A system for every place a step can overflow, and for the pairs where the one pass meets a
// later fault of the written order first.

struct OverflowCase {
  const char* name;
  ProgramState system;
  int16_t location;  // where the written order stops
  int16_t step;
};

using testing::PrintTo;

class FirstFault : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(FirstFault, GivesTheSameStopAndStateAsTheWrittenOrder) {
  const OverflowCase& c = GetParam();
  const SolveOutcome want = Reference(c.system);
  ASSERT_TRUE(want.stopped) << "the case does not overflow";
  ASSERT_EQ(want.location, c.location) << "the case overflows elsewhere";
  ASSERT_EQ(want.state.K, c.step);
  EXPECT_EQ(FirstDifference(OnePass(c.system), want), "");
  EXPECT_EQ(ModelDifference(want, c.system), "") << "in the steps before the fault";
}

constexpr float kHuge = 3e38F;

INSTANTIATE_TEST_SUITE_P(
    Places, FirstFault,
    ::testing::Values(
        OverflowCase{"FeedbackSumOfTheSecondStep", System({0, 1}, {1, kHuge}, kStep, 10, 100),
                     kStoreSum, 1},
        OverflowCase{"FeedbackSumLater", System({0, 1}, {1, kHuge}, kStep, 1, 100), kStoreSum, 2},
        OverflowCase{"OutputSumBeforeTheNextFeedbackSum", System({0, 5}, {1, kHuge}, kStep, 1, 100),
                     kStoreSample, 1},
        // The pass meets the next step's feedback sum (J = 1) before this step's output sum (J =
        // 2).
        OverflowCase{"OutputSumBehindTheNextFeedbackSumInThePass",
                     System({0, 0, 10}, {1, kHuge, 0}, kStep, 1, 100), kStoreSample, 1},
        // The pass meets the output sum (J = 1) before the state it overflows with (J = 2).
        OverflowCase{"StateBehindTheOutputSumInThePass",
                     System({0, 1.3077e19F, 0}, {1, 0, 0}, kStep, 1e18F, 100), kStoreState, 26},
        OverflowCase{"HighestDerivative", System({0, 1}, {1e-38F, 1}, kStep, 1, 100), kStoreHighest,
                     1},
        OverflowCase{"HighestDerivativeOfARamp", System({1e-30F}, {1e-37F}, kRamp, 1, 100, 1),
                     kStoreHighest, 35},
        OverflowCase{"State", System({0, 0, 1e-30F}, {1, 0, 0}, kStep, 1e18F, 100), kStoreState,
                     26},
        OverflowCase{"OutputSum", System({0, kHuge}, {1, 0}, kRamp, 0.01F, 1000, 1), kStoreSample,
                     151},
        OverflowCase{"RampExcitation", System({1, 0}, {1, 1}, kRamp, 1, 100, 1e37F), kStoreRamp,
                     35},
        OverflowCase{"Time", System({1}, {1}, kRamp, 3.5e36F, 100, 1e-36F), kStoreTime, 98},
        OverflowCase{"KindCode", System({1}, {1}, 1e10F, 1, 100), kStoreKindCode, 0},
        // The time is stored before the kind code is worked out.
        OverflowCase{"TimeBeforeTheKindCode",
                     System({1}, {1}, 1e10F, std::numeric_limits<float>::infinity(), 100),
                     kStoreTime, 0},
        OverflowCase{"ZeroLeadingCoefficient", System({0, 1}, {0, 1}, kStep, 1, 100), kStoreHighest,
                     0}),
    testing::CaseName());

// ---------------------------------------------------------------------------------------------
// Random systems: stable, unstable, scaled to overflow or not, of every kind and step count.

ProgramState RandomSystem(std::mt19937& random) {
  const auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  const auto pick = [&](int count) { return static_cast<int>(random() % count); };
  // Zero, a small whole number or a magnitude anywhere from 1e-20 to 1e20, either sign.
  const auto coefficient = [&] {
    switch (pick(4)) {
      case 0:
        return 0.0F;
      case 1:
        return static_cast<float>(pick(9) - 4);
      default:
        return (pick(2) == 0 ? -1.0F : 1.0F) * std::pow(10.0F, uniform(-20, 20));
    }
  };
  const int order = pick(8) == 0 ? 20 + pick(40) : pick(9);
  std::vector<float> a(static_cast<std::size_t>(order) + 1);
  std::vector<float> b(a.size());
  for (float& x : a) x = coefficient();
  for (float& x : b) x = coefficient();
  if (pick(8) == 0) b[0] = 1;
  const float kinds[] = {kImpulse, kStep, kRamp, 4, 0, 2.6F, -7};
  const int16_t step_counts[] = {100, 1000, 100, 1000, 0, 1, 2, -1};
  const float dt = (pick(6) == 0 ? -1.0F : 1.0F) * std::pow(10.0F, uniform(-3, 2));
  return System(std::move(a), std::move(b), kinds[pick(7)], dt, step_counts[pick(8)],
                coefficient());
}

TEST(FirstFault, RandomSystemsEndAsInTheWrittenOrder) {
  std::mt19937 random(20261220);
  int stopped = 0;
  constexpr int kCases = 2000;
  for (int i = 0; i < kCases; ++i) {
    const ProgramState system = RandomSystem(random);
    const SolveOutcome want = Reference(system);
    const SolveOutcome got = OnePass(system);
    stopped += want.stopped ? 1 : 0;
    const auto describe = [&] {
      return "case " + std::to_string(i) + ": order " + std::to_string(system.N) + ", kind " +
             std::to_string(system.KIND) + ", DT " + std::to_string(system.DT) + ", NSTEPS " +
             std::to_string(system.NSTEPS);
    };
    ASSERT_EQ(FirstDifference(got, want), "") << describe();
    ASSERT_EQ(ModelDifference(want, system), "") << describe();
    ASSERT_EQ(ModelDifference(got, system), "") << describe();
  }
  // Both ends are well represented.
  EXPECT_GT(stopped, kCases / 5);
  EXPECT_LT(stopped, kCases * 4 / 5);
}

// The largest order the dialogue allocates: a lag ahead of a chain of integrators, which stays
// bounded, and the same chain with random coefficients, which overflows part way through.
TEST(FirstFault, LargestOrderEndsAsInTheWrittenOrder) {
  constexpr int16_t kLargestOrder = 8190;
  const std::size_t count = kLargestOrder + 1;
  std::vector<float> a(count, 1.0F);
  std::vector<float> b(count, 0.0F);
  b[0] = 1;
  b[1] = 1;
  const ProgramState bounded = System(a, b, kStep, 0.01F, 100);
  const SolveOutcome want = Reference(bounded);
  ASSERT_FALSE(want.stopped);
  EXPECT_EQ(FirstDifference(OnePass(bounded), want), "");
  EXPECT_EQ(ModelDifference(want, bounded), "");

  std::mt19937 random(8190);
  std::uniform_real_distribution<float> coefficient(-2, 2);
  for (float& x : a) x = coefficient(random);
  for (std::size_t j = 1; j < count; j += 97) b[j] = coefficient(random);
  const ProgramState mixed = System(a, b, kRamp, 1, 100, 3);
  const SolveOutcome mixed_want = Reference(mixed);
  ASSERT_TRUE(mixed_want.stopped);
  EXPECT_EQ(FirstDifference(OnePass(mixed), mixed_want), "");
}

// The first step runs from whatever the two rows hold, even rows that differ.
TEST(FirstFault, StartsFromTheRowsAsTheyStand) {
  ProgramState s = System({1, 2, 3}, {2, 3, 5}, kStep, 0.1F, 100);
  for (std::size_t i = 0; i < s.X.size(); ++i) s.X[i] = static_cast<float>(i) - 2.5F;
  s.YMAX = 40;
  s.YMIN = -3;
  const SolveOutcome want = Reference(s);
  EXPECT_EQ(FirstDifference(OnePass(s), want), "");
  EXPECT_EQ(ModelDifference(want, s), "");
}

// ---------------------------------------------------------------------------------------------
// Between the steps: the caller's hook runs before every step but the first, and a hook that
// throws ends the solve as a run of fewer steps would have ended.

struct BoundaryCase {
  const char* name;
  ProgramState system;
};

// Whole runs, runs that stop in the first step, in the pass, in a step run again in the written
// order and in the step after it, and runs of no step or of one.
const BoundaryCase kCases[] = {
    {"Lag", System({0, 1}, {1, 1}, kStep, 0.1F, 100)},
    {"ThirdOrderAccurate", System({0, 0, 1, 4}, {3, 18, 33, 18}, kRamp, 0.01F, 1000, 2)},
    {"ZeroLeadingCoefficient", System({0, 1}, {0, 1}, kStep, 1, 100)},
    {"OutputSumInThePass", System({0, kHuge}, {1, 0}, kRamp, 0.01F, 1000, 1)},
    {"OutputSumBehindTheNextFeedbackSum", System({0, 0, 10}, {1, kHuge, 0}, kStep, 1, 100)},
    {"FeedbackSumAfterAStepRunAgain", System({0, 1}, {1, kHuge}, kStep, 1, 100)},
    {"StateBehindTheOutputSum", System({0, 1.3077e19F, 0}, {1, 0, 0}, kStep, 1e18F, 100)},
    {"NoStep", System({0, 1}, {1, 1}, kStep, 1, -1)},
    {"OneStep", System({0, 1}, {1, 1}, kStep, 1, 0)},
    {"TwoSteps", System({0, 1}, {1, 1}, kStep, 1, 1)},
};

class StepBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(StepBoundary, HookRunsBeforeEveryStepButTheFirst) {
  const ProgramState& system = GetParam().system;
  int calls = 0;
  const SolveOutcome got = RunSolve(
      [&](ProgramState& s, FaultRecord& fault) { SolveResponse(s, fault, [&] { ++calls; }); },
      system);
  const SolveOutcome want = Reference(system);
  EXPECT_EQ(FirstDifference(got, want), "");
  // Steps 1..K-1 completed, step K begun: a stop in step K had K calls before it.
  EXPECT_EQ(calls, want.stopped ? want.state.K : std::max<int>(system.NSTEPS, 0));
}

// Thrown by the hook, as the terminal throws its ending out of it.
struct Ended {};

TEST_P(StepBoundary, HookThatThrowsBeforeStepKEndsTheSolveAsARunOfKSteps) {
  const ProgramState& system = GetParam().system;
  for (int k = 1; k <= system.NSTEPS + 1; ++k) {
    bool ended = false;
    const SolveOutcome got = RunSolve(
        [&](ProgramState& s, FaultRecord& fault) {
          int calls = 0;
          try {
            SolveResponse(s, fault, [&] {
              if (++calls == k) throw Ended{};
            });
          } catch (const Ended&) {
            ended = true;
          }
        },
        system);
    // The same system stopped by its step count just before step k.
    ProgramState shorter = system;
    shorter.NSTEPS = static_cast<int16_t>(k - 1);
    const SolveOutcome want = Reference(shorter);
    ASSERT_EQ(FirstDifference(got, want), "") << "ended before step " << k;
    // The run ends before step k only when it reaches it.
    const bool reaches = !want.stopped && k <= system.NSTEPS;
    ASSERT_EQ(ended, reaches) << "step " << k;
    if (want.stopped) break;  // every later k stops the same way
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, StepBoundary, ::testing::ValuesIn(kCases), testing::CaseName());

}  // namespace
}  // namespace zorvant
