#include "stability/hurwitz.h"

#include <cstddef>
#include <vector>

namespace zorvant {

bool RootsLeftOfTheAxis(std::span<const Extended> p) {
  if (p.empty() || !(p[0] > 0)) return false;
  const std::size_t n = p.size() - 1;
  // Two rows at a time: the one above and the current, each the coefficients two powers apart.
  const std::size_t width = n / 2 + 1;
  std::vector<Extended> above(width + 1, Extended(0));
  std::vector<Extended> current(width + 1, Extended(0));
  for (std::size_t i = 0; i <= n; ++i) (i % 2 == 0 ? above : current)[i / 2] = p[i];
  for (std::size_t row = 1; row <= n; ++row) {
    // Not `current[0] <= 0`: a NaN entry is no stable one either.
    if (!(current[0] > 0)) return false;
    if (row == n) break;
    const Extended ratio = above[0] / current[0];
    for (std::size_t j = 0; j < width; ++j) {
      above[j] = above[j + 1] - ratio * current[j + 1];
    }
    above.swap(current);
  }
  return true;
}

}  // namespace zorvant
