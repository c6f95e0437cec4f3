#include "terminal/terminal.h"

#include <optional>

#include "terminal/signals.h"
#include "terminal/terminal_guard.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_renderer.h"

namespace zorvant {

namespace {

class RealTerminal;

// The renderer, with a look at the signals first when the program has no terminal keys of its
// own to wait on (the keys come from a pipe).
class PictureDisplay : public Display {
 public:
  explicit PictureDisplay(RealTerminal& terminal, TerminalRenderer& renderer)
      : terminal_(terminal), renderer_(renderer) {}
  void BeforeScroll(const Screen& screen) override { renderer_.BeforeScroll(screen); }
  void BeforeClear(const Screen& screen) override { renderer_.BeforeClear(screen); }
  void Beep() override { renderer_.Beep(); }
  void Show(const Screen& screen, bool cursor_visible) override;
  void Finish(const Screen& screen) override { renderer_.Finish(screen); }

 private:
  RealTerminal& terminal_;
  TerminalRenderer& renderer_;
};

class RealTerminal final : public Terminal, public TerminalEvents {
 public:
  RealTerminal(int keys_fd, TerminalGuard guard)
      : guard_(std::move(guard)),
        renderer_([this](std::string_view bytes) { guard_.Write(bytes); }),
        display_(*this, renderer_) {
    InstallSuspendHandler();
    if (keys_fd >= 0) keys_.emplace(keys_fd, *this);
  }
  ~RealTerminal() override { Restore(); }

  Display& display() override { return display_; }
  KeySource& keys() override { return *keys_; }
  void Restore() override { guard_.Leave(renderer_.PlacedCursor()); }

  void Suspend() override {
    Restore();
    StopProcess();
    Resume();
  }
  void Resume() override {
    guard_.Enter();
    renderer_.Redraw();
  }
  void Redraw() override { renderer_.Redraw(); }

  // Without terminal keys nobody else looks at these notices.
  void ActOnNotices() override {
    if (keys_) return;
    if (TakeSuspendRequest()) {
      Suspend();
      TakeResumeNotice();  // the resume is done
    }
    if (TakeResumeNotice()) Resume();
    if (TakeResizeNotice()) Redraw();
  }

 private:
  TerminalGuard guard_;
  TerminalRenderer renderer_;
  PictureDisplay display_;
  std::optional<TerminalKeySource> keys_;
};

void PictureDisplay::Show(const Screen& screen, bool cursor_visible) {
  terminal_.ActOnNotices();
  renderer_.Show(screen, cursor_visible);
}

}  // namespace

std::unique_ptr<Terminal> Terminal::Open(int keys_fd, int picture_fd, std::string* error) {
  std::optional<TerminalGuard> guard = TerminalGuard::Take(keys_fd, picture_fd, error);
  if (!guard) return nullptr;
  return std::make_unique<RealTerminal>(keys_fd, std::move(*guard));
}

}  // namespace zorvant
