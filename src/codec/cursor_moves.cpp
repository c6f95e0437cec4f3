/*
 * Builds candidate moves as byte strings and keeps the shortest. The absolute position comes
 * first, as it needs no knowledge of where the cursor stands. Relative moves then compete with it,
 * one from the known column and one by way of column 1, both changing row before column.
 */
#include "codec/cursor_moves.h"

#include "codec/escape_sequences.h"

namespace zorvant {

namespace {
using escape::kBackspace;
using escape::kLineFeed;
using escape::kReturn;

// Backspaces up to this many are no longer than CSI n D.
constexpr int kMostBackspaces = 3;

// A tie keeps the earlier candidate: four rows down stays CSI 4 B, as four line feeds are no
// shorter.
void Consider(std::string candidate, std::string& best) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

// Along one row, from a known column.
std::string Along(Row row, Column from, Column to, const SameGlyphs& same_glyphs) {
  if (to == from) return {};
  if (to < from) {
    const int back = from - to;
    if (back <= kMostBackspaces) return std::string(static_cast<std::size_t>(back), kBackspace);
    return escape::CursorBack(back);
  }
  std::string best = escape::CursorForward(to - from);
  // Each glyph written advances the cursor one column, so rewriting up to `to - 1` ends on `to`.
  if (std::optional<std::string> glyphs = same_glyphs(row, from, to - 1)) {
    Consider(std::move(*glyphs), best);
  }
  return best;
}

// Up or down within one column; line feeds only from column 1 and above row 25.
std::string Across(Row from, Row to, bool at_column_1) {
  if (to == from) return {};
  if (to < from) return escape::CursorUp(from - to);
  std::string best = escape::CursorDown(to - from);
  if (at_column_1 && to <= kBottomRow) {
    Consider(std::string(static_cast<std::size_t>(to - from), kLineFeed), best);
  }
  return best;
}
}  // namespace

std::string CheapestMove(const std::optional<TerminalCursor>& from, Position to,
                         const SameGlyphs& same_glyphs) {
  constexpr Column kColumn1{1};
  std::string best = escape::CursorPosition(to.row.number(), to.column.number());
  if (!from) return best;
  if (from->row == to.row && from->column == to.column) return {};
  if (from->column) {
    Consider(Across(from->row, to.row, *from->column == kColumn1) +
                 Along(to.row, *from->column, to.column, same_glyphs),
             best);
  }
  // An empty column also compares unequal here, so a carriage return serves when only the row is
  // known.
  if (from->column != kColumn1) {
    Consider(
        kReturn + Across(from->row, to.row, true) + Along(to.row, kColumn1, to.column, same_glyphs),
        best);
  }
  return best;
}

}  // namespace zorvant
