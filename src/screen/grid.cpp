#include "screen/grid.h"

#include <algorithm>

#include "screen/glyphs.h"

namespace zorvant {

void Grid::Scroll() {
  const auto row_2 = cells_.begin() + kColumns;
  std::copy(row_2, row_2 + (kScrollRows - 1) * kColumns, cells_.begin());
  // Not std::ranges: the WebAssembly toolchain's library has none of its algorithms.
  const auto last_row = RowCells(kLastScrollRow);
  std::fill(last_row.begin(), last_row.end(), Cell{});
}

bool Grid::RowBlank(Row row) const {
  const auto cells = RowCells(row);
  return std::all_of(cells.begin(), cells.end(),
                     [](const Cell& cell) { return ShowsBlank(cell.code); });
}

}  // namespace zorvant
