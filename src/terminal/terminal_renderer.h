// Keeps a terminal showing the screen model's picture, sending only what changed.
//
// It keeps a copy of what the terminal shows. A scroll of the model becomes line feeds inside
// the scrolling region of rows 1 to 24, a clear becomes a clear of the whole terminal, and then
// only the cells that differ are sent, each as its glyph in UTF-8. The terminal's autowrap is
// expected off (the terminal guard does that), so writing column 80 never wraps.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/display.h"

namespace zorvant {

class TerminalRenderer : public Display {
 public:
  // Receives the bytes of one Show (or one beep) at a time.
  using Writer = std::function<void(std::string_view bytes)>;

  explicit TerminalRenderer(Writer writer);

  void BeforeScroll(const Screen& screen) override;
  void BeforeClear(const Screen& screen) override;
  void Beep() override;
  void Show(const Screen& screen, bool cursor_visible) override;
  // Draws the final picture and leaves the terminal's cursor at the model's cursor, shown.
  void Finish(const Screen& screen) override;

  // The terminal's picture can no longer be trusted (after a suspend, a resize): the next Show
  // clears the terminal and draws every cell.
  void Invalidate();
  // Invalidate, then draw the picture last shown again at once.
  void Redraw();

  // Where the last Show left the terminal's cursor; none before the first Show.
  std::optional<Cursor> PlacedCursor() const { return placed_; }

 private:
  // The terminal is to be cleared: its copy is blank from now on.
  void ForgetPicture();
  void MoveTo(int row, int column);
  void WriteCell(int row, int column, uint8_t code);
  void DrawChangedCells(const Screen& screen);
  // What moving the cursor from where it stands would cost, in bytes.
  std::string MoveBytes(int row, int column) const;

  Writer writer_;
  std::string out_;  // the bytes of the Show being built
  std::array<uint8_t, kRows * kColumns>
      shown_;                  // what the terminal shows, once pending work is sent
  bool clear_pending_ = true;  // the terminal's content is unknown at first
  int scrolls_pending_ = 0;
  int bells_pending_ = 0;
  bool cursor_shown_ = true;      // assumed so until the first Show hides it
  std::optional<Cursor> cursor_;  // where the terminal's cursor stands, when known
  std::optional<Cursor> placed_;
  const Screen* last_screen_ = nullptr;
  bool last_cursor_visible_ = false;
};

}  // namespace zorvant
