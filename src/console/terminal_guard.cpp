#include "console/terminal_guard.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace zorvant {

namespace {
constexpr std::string_view kTooSmall =
    "zorvant: the terminal must be at least 80 columns by 25 rows";
constexpr std::string_view kLeaveModes = "\x1b[0m\x1b[?7h\x1b[?25h";
constexpr std::string_view kWholeScreenRegion = "\x1b[r";

void SetModes(int fd, const termios& modes) {
  // TCSADRAIN: what was drawn goes out in the old modes; type-ahead is kept.
  while (tcsetattr(fd, TCSADRAIN, &modes) != 0 && errno == EINTR) {
  }
}

termios RawModes(termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  // ISIG stays: Ctrl-C, Ctrl-\ and Ctrl-Z reach the program as signals.
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// Unknown sizes (0 x 0, or no answer at all) are given the benefit of the doubt.
bool KnownTooSmall(int fd) {
  winsize size = {};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return false;
  if (size.ws_col == 0 && size.ws_row == 0) return false;
  return size.ws_col < kColumns || size.ws_row < kRows;
}
}  // namespace

std::optional<TerminalGuard> TerminalGuard::Take(int keys_fd, int picture_fd, std::string* error) {
  if (KnownTooSmall(picture_fd)) {
    *error = kTooSmall;
    return std::nullopt;
  }
  termios saved = {};
  if (keys_fd >= 0 && tcgetattr(keys_fd, &saved) != 0) keys_fd = -1;
  std::optional<TerminalGuard> guard;
  guard.emplace(TerminalGuard(keys_fd, picture_fd, saved));
  guard->Enter();
  return guard;
}

TerminalGuard::TerminalGuard(int keys_fd, int picture_fd, const termios& saved)
    : keys_fd_(keys_fd), picture_fd_(picture_fd), saved_(saved) {}

TerminalGuard::TerminalGuard(TerminalGuard&& other) noexcept
    : keys_fd_(other.keys_fd_),
      picture_fd_(other.picture_fd_),
      saved_(other.saved_),
      entered_(other.entered_) {
  other.entered_ = false;
}

TerminalGuard::~TerminalGuard() {
  Leave(std::nullopt);
}

void TerminalGuard::Enter() {
  if (keys_fd_ >= 0) SetModes(keys_fd_, RawModes(saved_));
  Write(kEnterModes);
  entered_ = true;
}

void TerminalGuard::Leave(std::optional<Cursor> cursor) {
  if (!entered_) return;
  entered_ = false;
  std::string bytes;
  if (cursor) {
    // Resetting the region homes the cursor: place it again afterwards.
    bytes += kWholeScreenRegion;
    bytes += "\x1b[" + std::to_string(cursor->row) + ';' + std::to_string(cursor->column) + 'H';
  }
  bytes += kLeaveModes;
  Write(bytes);
  if (keys_fd_ >= 0) SetModes(keys_fd_, saved_);
}

void TerminalGuard::Write(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t written = write(picture_fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready = {picture_fd_, POLLOUT, 0};
      poll(&ready, 1, -1);
    } else {
      return;  // the terminal is gone; nothing more can be shown
    }
  }
}

}  // namespace zorvant
