// The 25 x 80 grid of cells that every copy of the screen keeps: the model's own, and the
// renderer's copy of what a terminal shows. Rows 1 to 24 scroll; row 25 never does.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zorvant {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kScrollRows = 24;  // the scrolling area is rows 1 to 24
inline constexpr uint8_t kAttribute = 7;

// A row or a column, counted from 1 as on the screen. Each is a type of its own, so that a row
// cannot be passed where a column is due; the difference of two is a plain count.
template <typename Axis>
class GridLine {
 public:
  constexpr explicit GridLine(int number) : number_(number) {}
  constexpr int number() const { return number_; }
  constexpr auto operator<=>(const GridLine&) const = default;

  constexpr GridLine& operator++() {
    ++number_;
    return *this;
  }
  constexpr GridLine& operator--() {
    --number_;
    return *this;
  }
  friend constexpr GridLine operator+(GridLine line, int count) {
    return GridLine(line.number_ + count);
  }
  friend constexpr GridLine operator-(GridLine line, int count) {
    return GridLine(line.number_ - count);
  }
  friend constexpr int operator-(GridLine to, GridLine from) { return to.number_ - from.number_; }

 private:
  int number_;
};

using Row = GridLine<struct RowAxis>;
using Column = GridLine<struct ColumnAxis>;

inline constexpr Row kBottomRow{kRows};  // row 25, below the scrolling area
inline constexpr Row kLastScrollRow{kScrollRows};
inline constexpr Column kLastColumn{kColumns};

// One cell's place on the screen.
struct Position {
  Row row;
  Column column;
  bool operator==(const Position&) const = default;
};

struct Cell {
  uint8_t code = ' ';
  uint8_t attribute = kAttribute;
  bool operator==(const Cell&) const = default;
};

class Grid {
 public:
  const Cell& At(Row row, Column column) const { return cells_[Index(row, column)]; }
  Cell& At(Row row, Column column) { return cells_[Index(row, column)]; }
  std::span<const Cell, kColumns> RowCells(Row row) const {
    return std::span<const Cell, kColumns>(&cells_[Index(row, Column{1})], kColumns);
  }
  std::span<Cell, kColumns> RowCells(Row row) {
    return std::span<Cell, kColumns>(&cells_[Index(row, Column{1})], kColumns);
  }

  // Every cell blank, row 25 included.
  void Clear() { cells_.fill(Cell{}); }
  // Rows 2 to 24 move up to rows 1 to 23, the old row 1 is lost and row 24 becomes blank.
  void Scroll();
  // Whether every cell of `row` shows a blank (codes 0 and 255 do, as 32 does).
  bool RowBlank(Row row) const;

 private:
  static std::size_t Index(Row row, Column column) {
    return static_cast<std::size_t>((row.number() - 1) * kColumns + (column.number() - 1));
  }

  std::array<Cell, kRows * kColumns> cells_{};
};

}  // namespace zorvant
