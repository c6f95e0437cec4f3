// The 25 x 80 grid of cells that every copy of the screen keeps: the model's own, and the
// renderer's copy of what a terminal shows. Rows 1 to 24 scroll; row 25 never does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zorvant {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kScrollRows = 24;  // the scrolling area is rows 1 to 24
inline constexpr uint8_t kAttribute = 7;

struct Cell {
  uint8_t code = ' ';
  uint8_t attribute = kAttribute;
  bool operator==(const Cell&) const = default;
};

class Grid {
 public:
  const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
  Cell& At(int row, int column) { return cells_[Index(row, column)]; }
  std::span<const Cell, kColumns> RowCells(int row) const {
    return std::span<const Cell, kColumns>(&cells_[Index(row, 1)], kColumns);
  }
  std::span<Cell, kColumns> RowCells(int row) {
    return std::span<Cell, kColumns>(&cells_[Index(row, 1)], kColumns);
  }

  // Every cell blank, row 25 included.
  void Clear() { cells_.fill(Cell{}); }
  // Rows 2 to 24 move up to rows 1 to 23, the old row 1 is lost and row 24 becomes blank.
  void Scroll();
  // Whether every cell of `row` shows a blank (codes 0 and 255 do, as 32 does).
  bool RowBlank(int row) const;

 private:
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
  }

  std::array<Cell, kRows * kColumns> cells_{};
};

}  // namespace zorvant
