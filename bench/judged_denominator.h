// The denominator the stability benchmarks judge: a lightly damped pair (damping 0.001 at
// frequency 3) among real roots at 1, 1.5, 2, ...: its boundary lies far below the search's first
// step, so the search halves many times before it scans and bisects, the longest of its ways.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace zorvant::bench {

// B(s) of order `order` >= 2, highest power first, multiplied out in double and stored as
// floats, as the program stores what is typed.
inline std::vector<float> JudgedDenominator(int order) {
  constexpr double kDamping = 0.001;
  constexpr double kFrequency = 3;
  std::vector<double> p{1, 2 * kDamping * kFrequency, kFrequency * kFrequency};
  for (int k = 0; k + 2 < order; ++k) {
    p.push_back(0);
    for (std::size_t i = p.size() - 1; i > 0; --i) p[i] += (1 + 0.5 * k) * p[i - 1];
  }
  return {p.begin(), p.end()};
}

}  // namespace zorvant::bench
