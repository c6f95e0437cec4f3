#include "codec/terminal_renderer.h"

#include <algorithm>

#include "codec/escape_sequences.h"
#include "screen/glyphs.h"

namespace zorvant {

namespace {
using escape::kBell;
using escape::kClearTerminal;
using escape::kHideCursor;
using escape::kShowCursor;
constexpr uint8_t kBlankCode = ' ';

// Codes that look alike on the terminal are one and the same to the copy.
uint8_t Looks(uint8_t code) {
  return ShowsBlank(code) ? kBlankCode : code;
}

// The terminal's cursor stands where the model's does, a pending wrap on column 80 of row 24.
Position TerminalPlace(const Screen& screen) {
  const Cursor cursor = screen.cursor();
  return {cursor.row, cursor.column};
}

// A frame may be drawn with the cursor shown when it only writes on, as text being typed or
// printed does: every changed cell lies from the row where the cursor stands down to the row
// where it ends. Any other frame would make it jump about, and is drawn with it hidden.
bool WritesOn(const Grid& cells, const Screen& screen, const std::optional<TerminalCursor>& from,
              Row to_row) {
  if (!from || from->row > to_row) return false;
  for (Row row{1}; row <= kBottomRow; ++row) {
    if (row >= from->row && row <= to_row) continue;
    for (Column column{1}; column <= kLastColumn; ++column) {
      if (cells.At(row, column).code != Looks(screen.At(row, column).code)) return false;
    }
  }
  return true;
}
}  // namespace

TerminalRenderer::TerminalRenderer(Writer writer) : writer_(std::move(writer)) {}

void TerminalRenderer::BeforeScroll(const Screen&) {
  // Until the clear is sent the copy is blank, and a scroll changes nothing on it.
  if (clear_pending_) return;
  // More than 24 scrolls blank rows 1-24 just as 24 do.
  scrolls_pending_ = std::min(scrolls_pending_ + 1, kScrollRows);
  picture_.cells.Scroll();
}

void TerminalRenderer::BeforeClear(const Screen&) {
  ForgetPicture();
}

void TerminalRenderer::ForgetPicture() {
  clear_pending_ = true;
  scrolls_pending_ = 0;
  picture_.cells.Clear();
}

void TerminalRenderer::Beep() {
  ++bells_pending_;
}

void TerminalRenderer::Invalidate() {
  ForgetPicture();
  picture_.cursor.reset();
}

void TerminalRenderer::Redraw() {
  Invalidate();
  if (last_screen_ != nullptr) Show(*last_screen_, last_cursor_visible_);
}

std::string TerminalRenderer::Draw(const Screen& screen, Picture& picture, bool keep_row_25) const {
  std::string out;
  const SameGlyphs same_glyphs = [&](Row row, Column first,
                                     Column last) -> std::optional<std::string> {
    std::string glyphs;
    for (Column column = first; column <= last; ++column) {
      const uint8_t code = screen.At(row, column).code;
      if (picture.cells.At(row, column).code != Looks(code)) return std::nullopt;
      glyphs += GlyphUtf8(code);
    }
    return glyphs;
  };
  const auto move_to = [&](Position to) {
    out += CheapestMove(picture.cursor, to, same_glyphs);
    picture.cursor = TerminalCursor{to.row, to.column};
  };

  if (clear_pending_) out += kClearTerminal;
  if (const int scrolls = scrolls_pending_; scrolls > 0) {
    // The copy has rows 1-24 scrolled already; the terminal follows. Deleting lines at row 1
    // moves row 25 up with the others: it goes back with an insert above it, or the cells
    // that moved are drawn again, whichever is cheaper.
    move_to({Row{1}, Column{1}});
    out += escape::DeleteLines(scrolls);
    const Row moved_to = kBottomRow - scrolls;
    if (!picture.cells.RowBlank(kBottomRow)) {
      if (keep_row_25) {
        move_to({moved_to, Column{1}});
        out += escape::InsertLines(scrolls);
      } else {
        Grid& cells = picture.cells;
        // Not std::ranges: the WebAssembly toolchain's library has none of its algorithms.
        const auto bottom_row = cells.RowCells(kBottomRow);
        std::copy(bottom_row.begin(), bottom_row.end(), cells.RowCells(moved_to).begin());
        std::fill(bottom_row.begin(), bottom_row.end(), Cell{});
      }
    }
  }

  for (Row row{1}; row <= kBottomRow; ++row) {
    for (Column column{1}; column <= kLastColumn; ++column) {
      const uint8_t code = screen.At(row, column).code;
      uint8_t& shown = picture.cells.At(row, column).code;
      if (shown == Looks(code)) continue;
      move_to({row, column});
      out += GlyphUtf8(code);
      shown = Looks(code);
      // After column 80 the terminal's cursor stays there, or moves on when it is wider.
      picture.cursor =
          TerminalCursor{row, column < kLastColumn ? std::optional(column + 1) : std::nullopt};
    }
  }
  move_to(TerminalPlace(screen));
  return out;
}

void TerminalRenderer::Show(const Screen& screen, bool cursor_visible) {
  Send(screen, cursor_visible, /*at_the_end=*/false);
}

void TerminalRenderer::Send(const Screen& screen, bool cursor_visible, bool at_the_end) {
  last_screen_ = &screen;
  last_cursor_visible_ = cursor_visible;

  Picture drawn = picture_;
  std::string body = Draw(screen, drawn, true);
  if (scrolls_pending_ > 0 && !picture_.cells.RowBlank(kBottomRow)) {
    Picture redrawn = picture_;
    std::string other = Draw(screen, redrawn, false);
    if (other.size() < body.size()) {
      body = std::move(other);
      drawn = redrawn;
    }
  }
  const Position place = TerminalPlace(screen);
  // At the end the cursor is shown for good right after, so hiding it meanwhile shows nothing.
  const bool keep_cursor =
      at_the_end || (!clear_pending_ && scrolls_pending_ == 0 &&
                     WritesOn(picture_.cells, screen, picture_.cursor, place.row));
  picture_ = drawn;
  clear_pending_ = false;
  scrolls_pending_ = 0;

  std::string out(static_cast<std::size_t>(bells_pending_), kBell);
  bells_pending_ = 0;
  if (!body.empty() && cursor_shown_ && !keep_cursor) {
    out += kHideCursor;
    cursor_shown_ = false;
  }
  out += body;
  if (cursor_visible != cursor_shown_) {
    out += cursor_visible ? kShowCursor : kHideCursor;
    cursor_shown_ = cursor_visible;
  }
  if (!out.empty()) writer_(out);
}

void TerminalRenderer::Finish(const Screen& screen) {
  Send(screen, true, /*at_the_end=*/true);
}

}  // namespace zorvant
