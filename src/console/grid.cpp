/*
 * Scrolls the grid in place and tests rows for blankness.
 */
#include "console/grid.h"

#include <algorithm>

#include "console/glyphs.h"

namespace zorvant {

void Grid::Scroll() {
  const auto row_2 = cells_.begin() + kColumns;
  // The ranges overlap; copying forward reads each row before it is overwritten.
  std::copy(row_2, row_2 + (kScrollRows - 1) * kColumns, cells_.begin());
  std::ranges::fill(RowCells(kLastScrollRow), Cell{});
}

bool Grid::RowBlank(Row row) const {
  return std::ranges::all_of(RowCells(row), [](const Cell& cell) { return ShowsBlank(cell.code); });
}

}  // namespace zorvant
