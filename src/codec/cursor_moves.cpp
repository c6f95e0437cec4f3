#include "codec/cursor_moves.h"

#include "codec/escape_sequences.h"
#include "console/screen.h"

namespace zorvant {

namespace {
using escape::kBackspace;
using escape::kLineFeed;
using escape::kReturn;

// Backspaces up to this many are no longer than CSI n D.
constexpr int kMostBackspaces = 3;

void Consider(std::string candidate, std::string& best) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

// Along one row, from a known column.
std::string Along(int row, int from, int to, const SameGlyphs& same_glyphs) {
  if (to == from) return {};
  if (to < from) {
    const int back = from - to;
    if (back <= kMostBackspaces) return std::string(static_cast<std::size_t>(back), kBackspace);
    return escape::CursorBack(back);
  }
  std::string best = escape::CursorForward(to - from);
  if (std::optional<std::string> glyphs = same_glyphs(row, from, to - 1)) {
    Consider(std::move(*glyphs), best);
  }
  return best;
}

// Up or down within one column; line feeds only from column 1 and above row 25.
std::string Across(int from, int to, bool at_column_1) {
  if (to == from) return {};
  if (to < from) return escape::CursorUp(from - to);
  std::string best = escape::CursorDown(to - from);
  if (at_column_1 && to <= kRows) {
    Consider(std::string(static_cast<std::size_t>(to - from), kLineFeed), best);
  }
  return best;
}
}  // namespace

std::string CheapestMove(const std::optional<TerminalCursor>& from, int row, int column,
                         const SameGlyphs& same_glyphs) {
  std::string best = escape::CursorPosition(row, column);
  if (!from) return best;
  if (from->row == row && from->column == column) return {};
  if (from->column > 0) {
    Consider(
        Across(from->row, row, from->column == 1) + Along(row, from->column, column, same_glyphs),
        best);
  }
  if (from->column != 1) {
    Consider(kReturn + Across(from->row, row, true) + Along(row, 1, column, same_glyphs), best);
  }
  return best;
}

}  // namespace zorvant
