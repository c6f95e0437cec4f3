// The cost of both stability judgements of one run at orders 10 and kLargestJudgedOrder, in the
// build's extended type (the hardware's or the software one), as microseconds: the best of a few
// repetitions of JudgeSystem and JudgeStep on the benchmarks' denominator. A plain program, so
// that it runs where Google Benchmark is not found: a cross build under qemu, and under node as
// the page's arithmetic, compiled as the page's module is (the first two lines one command):
//   em++ -std=c++20 -O3 -sENVIRONMENT=node -DZORVANT_SOFT_EXTENDED -Isrc -Ibench -o cost.js
//     bench/stability_cost.cpp src/stability/*.cpp src/extended/soft_extended.cpp
//   node --no-experimental-fetch cost.js
//   zorvant_stability_cost [REPETITIONS]   (default 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "extended/extended.h"
#include "judged_denominator.h"
#include "stability/stability.h"

int main(int argc, char** argv) {
  using namespace zorvant;
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const char* type = std::is_same_v<Extended, SoftExtended> ? "software" : "hardware";
  for (const int order : {10, kLargestJudgedOrder}) {
    const std::vector<float> b = bench::JudgedDenominator(order);
    double best = 0;
    bool beyond = false;
    for (int i = 0; i < repetitions; ++i) {
      const auto start = std::chrono::steady_clock::now();
      if (JudgeSystem(b) != SystemVerdict::kStable) {
        std::fprintf(stderr, "zorvant_stability_cost: the order %d denominator is not stable\n",
                     order);
        return 1;
      }
      beyond = JudgeStep(b, Extended(0.01)).beyond;
      const std::chrono::duration<double, std::micro> took =
          std::chrono::steady_clock::now() - start;
      best = i == 0 ? took.count() : std::min(best, took.count());
    }
    std::printf("stability judgements, %s extended, order %2d: %8.1f us%s\n", type, order, best,
                beyond ? "" : " (step within the boundary)");
  }
  return 0;
}
