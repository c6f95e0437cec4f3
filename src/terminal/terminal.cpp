#include "terminal/terminal.h"

#include <optional>

#include "codec/terminal_renderer.h"
#include "terminal/key_source.h"
#include "terminal/signals.h"
#include "terminal/terminal_guard.h"

namespace zorvant {

namespace {

// The shell's prompt may start where the cursor stands only on column 1 of an empty row.
bool CursorOnRowOfItsOwn(const Screen& screen) {
  const Cursor cursor = screen.cursor();
  return !screen.WrapPending() && cursor.column == 1 && screen.cells().RowBlank(cursor.row);
}

// The renderer, remembering the screen it follows for the way out. While bytes go out the
// terminal's cursor is anywhere, so a signal handler's restore starts a new row to be safe.
class PictureDisplay : public Display {
 public:
  explicit PictureDisplay(TerminalRenderer& renderer) : renderer_(renderer) {}
  void BeforeScroll(const Screen& screen) override { renderer_.BeforeScroll(screen); }
  void BeforeClear(const Screen& screen) override { renderer_.BeforeClear(screen); }
  void Beep() override { renderer_.Beep(); }
  void Show(const Screen& screen, bool cursor_visible) override {
    screen_ = &screen;
    Drawing([&] { renderer_.Show(screen, cursor_visible); });
  }
  void Finish(const Screen& screen) override {
    screen_ = &screen;
    Drawing([&] { renderer_.Finish(screen); });
  }
  void Redraw() {
    Drawing([&] { renderer_.Redraw(); });
  }
  const Screen* screen() const { return screen_; }

 private:
  template <typename Draw>
  void Drawing(const Draw& draw) {
    SetRestoreNewRow(true);
    draw();
    SetRestoreNewRow(screen_ == nullptr || !CursorOnRowOfItsOwn(*screen_));
  }

  TerminalRenderer& renderer_;
  const Screen* screen_ = nullptr;
};

class RealTerminal final : public Terminal, public TerminalEvents {
 public:
  RealTerminal(int keys_fd, TerminalGuard guard)
      : guard_(std::move(guard)),
        renderer_([this](std::string_view bytes) { guard_.Write(bytes); }),
        display_(renderer_) {
    InstallSuspendHandler();
    if (keys_fd >= 0) keys_.emplace(keys_fd, KeyDecoder::Source::kTerminal, AtEnd::kHangUp, this);
  }
  ~RealTerminal() override { Restore(); }

  Display& display() override { return display_; }
  KeySource& keys() override { return *keys_; }
  TerminalEvents& events() override { return *this; }
  void Restore() override {
    const std::optional<Cursor> placed = renderer_.PlacedCursor();
    const Screen* screen = display_.screen();
    guard_.Leave(placed && (screen == nullptr || !CursorOnRowOfItsOwn(*screen)));
  }

  void Suspend() override {
    Restore();
    StopProcess();
    Resume();
  }
  void Resume() override {
    guard_.Enter();
    display_.Redraw();
  }
  void Redraw() override { display_.Redraw(); }

 private:
  TerminalGuard guard_;
  TerminalRenderer renderer_;
  PictureDisplay display_;
  std::optional<StreamKeySource> keys_;
};

}  // namespace

std::string Terminal::SizeRefusal(int picture_fd) {
  return TerminalGuard::SizeRefusal(picture_fd);
}

std::unique_ptr<Terminal> Terminal::Open(int keys_fd, int picture_fd, std::string* error) {
  std::optional<TerminalGuard> guard = TerminalGuard::Take(keys_fd, picture_fd, error);
  if (!guard) return nullptr;
  return std::make_unique<RealTerminal>(keys_fd, std::move(*guard));
}

}  // namespace zorvant
