#include "terminal/terminal_renderer.h"

#include <algorithm>

#include "terminal/escape_sequences.h"
#include "terminal/glyphs.h"

namespace zorvant {

namespace {
using escape::CsiCount;
using escape::CursorPosition;
using escape::kBackspace;
using escape::kBell;
using escape::kClearTerminal;
using escape::kHideCursor;
using escape::kLineFeed;
using escape::kReturn;
using escape::kScrollRegionRows1To24;
using escape::kShowCursor;
using escape::kWholeScreenRegion;
constexpr uint8_t kBlankCode = ' ';

int Index(int row, int column) {
  return (row - 1) * kColumns + (column - 1);
}

// Codes that look alike on the terminal are one and the same to the copy.
uint8_t Looks(uint8_t code) {
  return ShowsBlank(code) ? kBlankCode : code;
}

std::string Horizontal(int from, int to) {
  if (to > from) return CsiCount(to - from, 'C');
  const int back = from - to;
  if (back <= 2) return std::string(static_cast<std::size_t>(back), kBackspace);
  return CsiCount(back, 'D');
}

std::string Vertical(int from, int to) {
  if (to == from) return {};
  return to > from ? CsiCount(to - from, 'B') : CsiCount(from - to, 'A');
}

// The terminal's cursor for the model's: a pending wrap stands after column 80 of row 24.
Cursor TerminalPlace(const Screen& screen) {
  if (screen.WrapPending()) return {kScrollRows, kColumns};
  return screen.cursor();
}
}  // namespace

TerminalRenderer::TerminalRenderer(Writer writer) : writer_(std::move(writer)) {
  shown_.fill(kBlankCode);
}

void TerminalRenderer::BeforeScroll(const Screen&) {
  // Until the clear is sent the copy is blank, and a scroll changes nothing on it.
  if (clear_pending_) return;
  // More than 24 scrolls blank rows 1-24 just as 24 do.
  scrolls_pending_ = std::min(scrolls_pending_ + 1, kScrollRows);
  std::copy(shown_.begin() + kColumns, shown_.begin() + kScrollRows * kColumns, shown_.begin());
  std::fill(shown_.begin() + (kScrollRows - 1) * kColumns, shown_.begin() + kScrollRows * kColumns,
            kBlankCode);
}

void TerminalRenderer::BeforeClear(const Screen&) {
  ForgetPicture();
}

void TerminalRenderer::ForgetPicture() {
  clear_pending_ = true;
  scrolls_pending_ = 0;
  shown_.fill(kBlankCode);
}

void TerminalRenderer::Beep() {
  ++bells_pending_;
}

void TerminalRenderer::Invalidate() {
  ForgetPicture();
  cursor_.reset();
  cursor_shown_ = true;
}

void TerminalRenderer::Redraw() {
  Invalidate();
  if (last_screen_ != nullptr) Show(*last_screen_, last_cursor_visible_);
}

std::string TerminalRenderer::MoveBytes(int row, int column) const {
  std::string best = CursorPosition(row, column);
  if (!cursor_) return best;
  const Cursor from = *cursor_;
  if (from.row == row && from.column == column) return {};
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (from.row == row) consider(Horizontal(from.column, column));
  if (from.column == column) consider(Vertical(from.row, row));
  // Carriage return, then down or up (never a line feed: on row 25 it would scroll).
  consider(kReturn + Vertical(from.row, row) + (column > 1 ? Horizontal(1, column) : ""));
  return best;
}

void TerminalRenderer::MoveTo(int row, int column) {
  out_ += MoveBytes(row, column);
  cursor_ = Cursor{row, column};
}

void TerminalRenderer::WriteCell(int row, int column, uint8_t code) {
  out_ += GlyphUtf8(code);
  shown_[static_cast<std::size_t>(Index(row, column))] = Looks(code);
  // After column 80 the cursor stays there, or moves on when the terminal is wider.
  if (column < kColumns) {
    cursor_ = Cursor{row, column + 1};
  } else {
    cursor_.reset();
  }
}

void TerminalRenderer::DrawChangedCells(const Screen& screen) {
  for (int row = 1; row <= kRows; ++row) {
    const auto changed = [&](int column) {
      return shown_[static_cast<std::size_t>(Index(row, column))] !=
             Looks(screen.At(row, column).code);
    };
    for (int column = 1; column <= kColumns; ++column) {
      if (!changed(column)) continue;
      // A short stretch of unchanged cells is cheaper to write again than to move over.
      if (cursor_ && cursor_->row == row && cursor_->column < column) {
        std::string stretch;
        for (int between = cursor_->column; between < column; ++between) {
          stretch += GlyphUtf8(screen.At(row, between).code);
        }
        if (stretch.size() <= MoveBytes(row, column).size()) {
          out_ += stretch;
          cursor_ = Cursor{row, column};
        }
      }
      MoveTo(row, column);
      WriteCell(row, column, screen.At(row, column).code);
    }
  }
}

void TerminalRenderer::Show(const Screen& screen, bool cursor_visible) {
  last_screen_ = &screen;
  last_cursor_visible_ = cursor_visible;
  out_.clear();
  out_.append(static_cast<std::size_t>(bells_pending_), kBell);
  bells_pending_ = 0;

  const std::size_t body_start = out_.size();
  if (clear_pending_) out_ += kClearTerminal;
  if (scrolls_pending_ > 0) {
    // Setting the region homes the cursor; the line feeds go out on row 24, never on row 25.
    out_ += kScrollRegionRows1To24;
    out_ += CursorPosition(kScrollRows, 1);
    out_.append(static_cast<std::size_t>(scrolls_pending_), kLineFeed);
    out_ += kWholeScreenRegion;  // so that no scrolling region outlives a killed process
    cursor_.reset();
  }
  clear_pending_ = false;
  scrolls_pending_ = 0;
  DrawChangedCells(screen);
  if (out_.size() > body_start && cursor_shown_) {
    out_.insert(body_start, kHideCursor);
    cursor_shown_ = false;
  }

  const Cursor place = TerminalPlace(screen);
  MoveTo(place.row, place.column);
  placed_ = place;
  if (cursor_visible != cursor_shown_) {
    out_ += cursor_visible ? kShowCursor : kHideCursor;
    cursor_shown_ = cursor_visible;
  }
  if (!out_.empty()) writer_(out_);
}

void TerminalRenderer::Finish(const Screen& screen) {
  Show(screen, true);
}

}  // namespace zorvant
