// Keeps a terminal showing the screen model's picture, sending only what changed.
//
// It keeps a copy of what the terminal shows. A clear becomes a clear of the whole terminal; a
// scroll of rows 1 to 24 becomes a delete of line 1 and, when row 25 holds anything, either an
// insert at the row above it or a redraw of the cells that moved, whichever sends fewer bytes;
// so no scrolling region is ever set and none can be left behind. Then
// only the cells that differ are sent, each as its glyph in UTF-8, with the cheapest cursor move
// to each run. The terminal's autowrap is expected off (the terminal guard does that), so
// writing column 80 never wraps. The rows below 25 and the columns right of 80 of a larger
// terminal are expected blank, as the clear leaves them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "codec/cursor_moves.h"
#include "screen/display.h"

namespace zorvant {

class TerminalRenderer : public Display {
 public:
  // Receives the bytes of one Show or Finish at a time (a beep goes out with the next of them).
  using Writer = std::function<void(std::string_view bytes)>;

  explicit TerminalRenderer(Writer writer);

  void BeforeScroll(const Screen& screen) override;
  void BeforeClear(const Screen& screen) override;
  void Beep() override;
  void Show(const Screen& screen, bool cursor_visible) override;
  // Draws the final picture and leaves the terminal's cursor at the model's cursor, shown.
  void Finish(const Screen& screen) override;

  // The terminal's picture can no longer be trusted (after a suspend, a resize): clears the
  // terminal and draws the picture last shown again, every cell.
  void Redraw();

 private:
  // What the terminal shows (each cell as the code it looks like) and where its cursor stands.
  struct Picture {
    Grid cells;
    std::optional<TerminalCursor> cursor;
  };

  // The next Show clears the terminal and draws every cell.
  void Invalidate();
  // The terminal is to be cleared: its copy is blank from now on.
  void ForgetPicture();
  // The bytes that bring `picture` from what it shows to `screen`, the scrolls sent first.
  std::string Draw(const Screen& screen, Picture& picture, bool keep_row_25) const;
  // Show, or the last picture before the terminal is handed back (`at_the_end`).
  void Send(const Screen& screen, bool cursor_visible, bool at_the_end);

  Writer writer_;
  Picture picture_;            // as the terminal shows it, once the pending work is sent
  bool clear_pending_ = true;  // the terminal's content is unknown at first
  int scrolls_pending_ = 0;
  int bells_pending_ = 0;
  // The terminal guard hides the cursor when it takes the terminal (again, after a suspend);
  // a wrong guess here costs one needless hide or show, never a wrong end state.
  bool cursor_shown_ = false;
  const Screen* last_screen_ = nullptr;
  bool last_cursor_visible_ = false;
};

}  // namespace zorvant
