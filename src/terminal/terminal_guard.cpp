#include "terminal/terminal_guard.h"

#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "codec/escape_sequences.h"
#include "screen/grid.h"
#include "terminal/signals.h"

// Last, after every system header.
#include "terminal/linux_only_poison.h"

namespace zorvant {

namespace {
constexpr std::string_view kTooSmall = "the terminal must be at least 80 columns by 25 rows";

void SetModes(int fd, const termios& modes) {
  // TCSADRAIN: what was drawn goes out in the old modes; type-ahead is kept.
  while (tcsetattr(fd, TCSADRAIN, &modes) != 0 && errno == EINTR) {
  }
}

termios RawModes(termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  // Bytes go out as sent: a line feed is not turned into CR LF (the renderer sends one only on
  // column 1, where the CR would be a byte wasted).
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays: Ctrl-C, Ctrl-\ and Ctrl-Z reach the program as signals.
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// A terminal that only shows the picture, its keys coming from elsewhere: what is typed there
// is not echoed into the picture, and Ctrl-C stays a signal. Output as on the keys' terminal.
termios QuietModes(termios modes) {
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  return modes;
}

// Counted once raw mode is set: in cooked mode the count leaves out a line not yet ended.
std::size_t BytesWaiting(int fd) {
  int count = 0;
  return ioctl(fd, FIONREAD, &count) == 0 && count > 0 ? static_cast<std::size_t>(count) : 0;
}

// Until the terminal takes bytes again. select, not poll: not every system's poll waits on a
// device. The picture's terminal was opened at start: well under FD_SETSIZE.
void WaitUntilWritable(int fd) {
  fd_set wanted;
  FD_ZERO(&wanted);
  FD_SET(fd, &wanted);
  select(fd + 1, nullptr, &wanted, nullptr, nullptr);
}

// Unknown sizes (0 x 0, or no answer at all) are given the benefit of the doubt.
bool KnownTooSmall(int fd) {
  winsize size = {};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return false;
  if (size.ws_col == 0 && size.ws_row == 0) return false;
  return size.ws_col < kColumns || size.ws_row < kRows;
}
}  // namespace

std::optional<std::string> TerminalGuard::SizeRefusal(int picture_fd) {
  if (KnownTooSmall(picture_fd)) return std::string(kTooSmall);
  return std::nullopt;
}

TerminalGuard TerminalGuard::Take(int keys_fd, int picture_fd) {
  termios saved = {};
  const bool raw = keys_fd >= 0;
  int modes_fd = raw ? keys_fd : picture_fd;
  if (tcgetattr(modes_fd, &saved) != 0) modes_fd = -1;
  const char* tty = ttyname(picture_fd);
  TerminalGuard guard(modes_fd, raw, picture_fd, saved, tty != nullptr ? tty : "");
  guard.Enter();
  return guard;
}

TerminalGuard::TerminalGuard(int modes_fd, bool raw, int picture_fd, const termios& saved,
                             std::string picture_tty)
    : modes_fd_(modes_fd),
      raw_(raw),
      picture_fd_(picture_fd),
      saved_(saved),
      picture_tty_(std::move(picture_tty)) {}

TerminalGuard::TerminalGuard(TerminalGuard&& other) noexcept
    : modes_fd_(other.modes_fd_),
      raw_(other.raw_),
      picture_fd_(other.picture_fd_),
      saved_(other.saved_),
      picture_tty_(std::move(other.picture_tty_)),
      entered_(other.entered_),
      new_row_on_leaving_(other.new_row_on_leaving_),
      type_ahead_(other.type_ahead_),
      gone_(other.gone_) {
  other.entered_ = false;
}

TerminalGuard::~TerminalGuard() {
  Leave();
}

void TerminalGuard::Enter() {
  ArmTerminalRestore(modes_fd_, saved_, picture_tty_.c_str());
  if (modes_fd_ >= 0) SetModes(modes_fd_, raw_ ? RawModes(saved_) : QuietModes(saved_));
  type_ahead_ = raw_ && modes_fd_ >= 0 ? BytesWaiting(modes_fd_) : 0;
  entered_ = true;
  Send(escape::kEnterModes);
}

void TerminalGuard::Leave() {
  if (!entered_) return;
  entered_ = false;
  // The renderer's last frame left the cursor where it belongs; it is not placed again.
  std::string bytes;
  if (new_row_on_leaving_) bytes += escape::kNewRow;
  bytes += escape::kLeaveModes;
  Send(bytes);
  if (modes_fd_ >= 0) SetModes(modes_fd_, saved_);
  // Until the modes are back a handler may still have to put them back itself.
  DisarmTerminalRestore();
}

void TerminalGuard::SetNewRowOnLeaving(bool new_row) {
  new_row_on_leaving_ = new_row;
  SetRestoreNewRow(new_row);
}

void TerminalGuard::Write(std::string_view bytes) {
  if (entered_) Send(bytes);
}

// A loop of its own, not the run's outputs' checked writer: a terminal that would block is
// waited for, since the picture must get there, and a terminal that is gone ends the run as a
// hang-up does, at its next look at the notices.
void TerminalGuard::Send(std::string_view bytes) {
  while (!gone_ && !bytes.empty()) {
    const ssize_t written = write(picture_fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      WaitUntilWritable(picture_fd_);
    } else {
      // Nothing more can be shown there; EIO: the terminal itself has gone away.
      if (written < 0 && errno == EIO) NoteTerminalGone();
      gone_ = true;
    }
  }
}

}  // namespace zorvant
