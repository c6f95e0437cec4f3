// The fewest bytes that take a terminal's cursor from where it stands to a cell.
//
// Only moves that never scroll and never depend on the terminal's output modes: a line feed is
// sent only from column 1 (so a terminal that adds a carriage return to it lands in the same
// place) and never from row 25 or below, where it could scroll.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "screen/grid.h"

namespace zorvant {

// Where the terminal's cursor stands. The column can be unknown while the row is not: after a
// glyph in column 80 the cursor stays there, or moves on when the terminal is wider.
struct TerminalCursor {
  Row row;
  std::optional<Column> column;
  bool operator==(const TerminalCursor&) const = default;
};

// The glyphs of cells `first` to `last` of `row` when writing them again leaves them as they
// are shown; none when it would not.
using SameGlyphs = std::function<std::optional<std::string>(Row row, Column first, Column last)>;

// The cheapest way to `to` from `from` (unknown when empty).
std::string CheapestMove(const std::optional<TerminalCursor>& from, Position to,
                         const SameGlyphs& same_glyphs);

}  // namespace zorvant
