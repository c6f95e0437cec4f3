// The cost of an accurate solve (1000 steps) at orders 2 and 8190, in the build's extended type
// (the hardware's or the software one), as nanoseconds per state and step: the best of a few
// solves of the step response of s^(N-1) (s + 1), whose states stay bounded over the run.
//   zorvant_solve_cost [SOLVES]   (default 5)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "dialogue/driver.h"
#include "extended/extended.h"
#include "lag_then_integrators.h"
#include "solver/solve_response.h"

namespace zorvant {
namespace {

constexpr int16_t kOrders[] = {2, 8190};

}  // namespace
}  // namespace zorvant

int main(int argc, char** argv) {
  using namespace zorvant;
  const int solves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* type = std::is_same_v<Extended, SoftExtended> ? "software" : "hardware";
  for (const int16_t order : kOrders) {
    ProgramState s = bench::LagThenIntegrators(order);
    double best = 0;
    for (int i = 0; i < solves; ++i) {
      ResetRun(s);
      FaultRecord fault;
      const auto start = std::chrono::steady_clock::now();
      SolveResponse(s, fault);
      const std::chrono::duration<double, std::nano> took =
          std::chrono::steady_clock::now() - start;
      if (fault.PendingFault != 0) {
        std::fprintf(stderr, "zorvant_solve_cost: the solve stopped with error %d\n",
                     fault.PendingFault);
        return 1;
      }
      best = i == 0 ? took.count() : std::min(best, took.count());
    }
    const double state_steps = static_cast<double>(order + 1) * (kAccurateSteps + 1);
    std::printf("solve, %s extended, order %5d: %9.3f ms, %7.2f ns per state and step\n", type,
                order, best * 1e-6, best / state_steps);
  }
  return 0;
}
