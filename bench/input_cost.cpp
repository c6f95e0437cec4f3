// The cost of the input formula: an accurate solve (1000 steps) of order 2, kind 4, with
// --input 'sin(T)' beside the same solve with a compiled FCN that returns the same sine
// (sine_fcn.cpp), taking turns so that a load on the machine falls on both alike; the best of a
// few solves each, and their ratio.
//   zorvant_input_cost [SOLVES]   (default 200)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "dialogue/driver.h"
#include "formula/formula.h"
#include "lag_then_integrators.h"
#include "solver/solve_response.h"

namespace zorvant {
namespace {

double SolveNanoseconds(ProgramState& s, const Formula* input) {
  ResetRun(s);
  FaultRecord fault;
  const auto start = std::chrono::steady_clock::now();
  SolveResponse(s, fault, input, [] {});
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  if (fault.PendingFault != 0) {
    std::fprintf(stderr, "zorvant_input_cost: the solve stopped with error %d\n",
                 fault.PendingFault);
    std::exit(1);
  }
  return took.count();
}

}  // namespace
}  // namespace zorvant

int main(int argc, char** argv) {
  using namespace zorvant;
  const int solves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const Formula sine = std::get<Formula>(ReadFormula("sin(T)"));
  ProgramState s = bench::LagThenIntegrators(2);
  s.KIND = 4;
  SolveNanoseconds(s, &sine);
  const auto formula_samples = s.Y;
  SolveNanoseconds(s, nullptr);
  if (s.Y != formula_samples) {
    std::fprintf(stderr, "zorvant_input_cost: the formula and FCN give other samples\n");
    return 1;
  }
  double formula = 0;
  double compiled = 0;
  for (int i = 0; i < solves; ++i) {
    const double f = SolveNanoseconds(s, &sine);
    const double c = SolveNanoseconds(s, nullptr);
    formula = i == 0 ? f : std::min(formula, f);
    compiled = i == 0 ? c : std::min(compiled, c);
  }
  const double steps = kAccurateSteps + 1;
  std::printf(
      "order 2, accurate, kind 4: --input 'sin(T)' %7.2f ns per step, compiled FCN "
      "%7.2f ns per step: %.2f x\n",
      formula / steps, compiled / steps, formula / compiled);
  return 0;
}
