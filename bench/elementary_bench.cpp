// The cost of one call of each elementary function, on arguments spread over the range an input
// function of time meets (a solve's times, 0 to 100) or, for log and sqrt, over 1e-3 to 1e3.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "elementary/elementary.h"

namespace zorvant {
namespace {

constexpr std::size_t kArguments = 1024;

std::array<Extended, kArguments> Spread(Extended low, Extended high) {
  std::array<Extended, kArguments> values{};
  for (std::size_t i = 0; i < kArguments; ++i) {
    values[i] = low + (high - low) * Extended(static_cast<int>(i)) / Extended(kArguments);
  }
  return values;
}

void BM_Elementary(benchmark::State& state, MathResult (*function)(Extended), Extended low,
                   Extended high) {
  const std::array<Extended, kArguments> arguments = Spread(low, high);
  std::size_t i = 0;
  for (auto _ : state) {
    static_cast<void>(_);
    benchmark::DoNotOptimize(function(arguments[i]));
    i = (i + 1) % kArguments;
  }
}

MathResult Cube(Extended x) {
  return Power(x, 3);
}
MathResult SquareRootByPower(Extended x) {
  return Power(x, 0.5);
}

BENCHMARK_CAPTURE(BM_Elementary, sin, Sin, 0, 100);
BENCHMARK_CAPTURE(BM_Elementary, cos, Cos, 0, 100);
BENCHMARK_CAPTURE(BM_Elementary, tan, Tan, 0, 100);
BENCHMARK_CAPTURE(BM_Elementary, atan, Atan, -100, 100);
BENCHMARK_CAPTURE(BM_Elementary, exp, Exp, -100, 100);
BENCHMARK_CAPTURE(BM_Elementary, log, Log, 0.001, 1000);
BENCHMARK_CAPTURE(BM_Elementary, sqrt, Sqrt, 0.001, 1000);
BENCHMARK_CAPTURE(BM_Elementary, power_3, Cube, 0, 100);
BENCHMARK_CAPTURE(BM_Elementary, power_half, SquareRootByPower, 0.001, 1000);

}  // namespace
}  // namespace zorvant
