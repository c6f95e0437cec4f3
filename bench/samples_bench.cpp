// The text of one samples block beside the solve it describes, on an accurate run (1001
// samples) of the lag ahead of a chain of integrators, at order 2 and at the largest, 8190.
// bench/samples_cost.sh measures the same on the whole program, file included.
#include <benchmark/benchmark.h>

#include "lag_then_integrators.h"
#include "present/samples_block.h"
#include "solver/solve_response.h"

namespace zorvant {
namespace {

// The benchmarks' system, solved.
ProgramState SolvedLagThenIntegrators(int16_t order) {
  ProgramState s = bench::LagThenIntegrators(order);
  FaultRecord fault;
  SolveResponse(s, fault);
  return s;
}

void BM_SamplesBlock(benchmark::State& state) {
  const ProgramState s = SolvedLagThenIntegrators(static_cast<int16_t>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    static_cast<void>(_);
    const std::string block = SamplesBlock(s, 1, nullptr, {}, {});
    bytes = block.size();
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_SamplesBlock)->Arg(2)->Arg(8190)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvant
