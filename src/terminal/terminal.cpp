#include "terminal/terminal.h"

#include <optional>

#include "codec/terminal_renderer.h"
#include "terminal/key_source.h"
#include "terminal/signals.h"
#include "terminal/terminal_guard.h"

// Last, after every system header.
#include "terminal/linux_only_poison.h"

namespace zorvant {

namespace {

// The shell's prompt may start where the cursor stands only on column 1 of an empty row.
bool CursorOnRowOfItsOwn(const Screen& screen) {
  const Cursor cursor = screen.cursor();
  return !cursor.wrap_pending && cursor.column == Column{1} && screen.cells().RowBlank(cursor.row);
}

// The renderer, telling the guard after each frame whether leaving the terminal takes a new row
// for the shell. Before the first frame the cursor stands where the shell left it; while bytes
// go out it is anywhere, so a restore by a signal handler then starts a new row to be safe.
class PictureDisplay : public Display {
 public:
  PictureDisplay(TerminalRenderer& renderer, TerminalGuard& guard)
      : renderer_(renderer), guard_(guard) {}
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

 private:
  template <typename Draw>
  void Drawing(const Draw& draw) {
    guard_.SetNewRowOnLeaving(true);
    draw();
    guard_.SetNewRowOnLeaving(screen_ != nullptr && !CursorOnRowOfItsOwn(*screen_));
  }

  TerminalRenderer& renderer_;
  TerminalGuard& guard_;
  const Screen* screen_ = nullptr;
};

class RealTerminal final : public Terminal, public TerminalEvents {
 public:
  RealTerminal(int keys_fd, TerminalGuard guard)
      : guard_(std::move(guard)),
        renderer_([this](std::string_view bytes) { guard_.Write(bytes); }),
        display_(renderer_, guard_) {
    InstallSuspendHandler();
    if (keys_fd >= 0) {
      keys_.emplace(keys_fd, KeyDecoder::Source::kTerminal, AtEnd::kHangUp, this);
      keys_->ExpectTypeAhead(guard_.type_ahead());
    }
  }
  ~RealTerminal() override { Restore(); }

  Display& display() override { return display_; }
  StreamKeySource& keys() override { return *keys_; }
  TerminalEvents& events() override { return *this; }
  void Restore() override { guard_.Leave(); }

  void Release() override { Restore(); }
  void Resume() override {
    guard_.Enter();
    if (keys_) keys_->ExpectTypeAhead(guard_.type_ahead());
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

std::unique_ptr<Terminal> Terminal::Open(int keys_fd, int picture_fd) {
  return std::make_unique<RealTerminal>(keys_fd, TerminalGuard::Take(keys_fd, picture_fd));
}

}  // namespace zorvant
