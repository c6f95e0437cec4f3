// The stability judgements at the largest order they are made at, in the build's extended type:
// the system's Routh array, and the step's verdict with its boundary (the search the notes wait
// for once a run's answers are in).
#include <benchmark/benchmark.h>

#include <vector>

#include "judged_denominator.h"
#include "stability/stability.h"

namespace zorvant {
namespace {

void BM_JudgeSystem(benchmark::State& state) {
  const std::vector<float> b = bench::JudgedDenominator(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    static_cast<void>(_);
    benchmark::DoNotOptimize(JudgeSystem(b));
  }
}
BENCHMARK(BM_JudgeSystem)->Arg(10)->Arg(kLargestJudgedOrder);

void BM_JudgeStep(benchmark::State& state) {
  const std::vector<float> b = bench::JudgedDenominator(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    static_cast<void>(_);
    benchmark::DoNotOptimize(JudgeStep(b, Extended(0.01)));
  }
}
BENCHMARK(BM_JudgeStep)->Arg(10)->Arg(kLargestJudgedOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvant
