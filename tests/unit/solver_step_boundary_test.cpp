// The solve between its steps: the caller's hook runs before every step but the first, and a
// hook that throws ends the solve as a shorter run would have ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "plain_order_solve.h"
#include "solve_outcome.h"
#include "solver/solve_response.h"
#include "solver_system.h"

namespace zorvant {
namespace {

using testing::FirstDifference;
using testing::RunSolve;
using testing::SolveOutcome;

using testing::kRamp;
using testing::kStep;
constexpr float kHuge = 3e38F;

struct BoundaryCase {
  const char* name;
  ProgramState system;
};

void PrintTo(const BoundaryCase& c, std::ostream* os) {
  *os << c.name;
}

ProgramState System(std::vector<float> a, std::vector<float> b, float kind, float dt,
                    int16_t nsteps, float slope = 0) {
  return testing::SystemWithTimeStep(std::move(a), std::move(b), kind, dt, nsteps, slope);
}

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

SolveOutcome Reference(ProgramState s) {
  return RunSolve(testing::SolveResponseInPlainOrder, std::move(s));
}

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

INSTANTIATE_TEST_SUITE_P(Systems, StepBoundary, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvant
