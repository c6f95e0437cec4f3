/*
 * Picks the descriptor for drawing the picture, or a reason to refuse, and tells whether standard
 * error reaches the same terminal.
 */
#include "terminal/picture_terminal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "terminal/terminal_guard.h"

// Last, after every system header.
#include "terminal/linux_only_poison.h"

namespace zorvant {

namespace {
// Falls back to standard input itself when it has no terminal name or the open fails; O_NOCTTY
// keeps the open from acquiring a controlling terminal.
int KeysTerminalForWriting() {
  const char* name = ttyname(STDIN_FILENO);
  const int fd = name != nullptr ? open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
  return fd >= 0 ? fd : STDIN_FILENO;
}

// An unset TERM does not count as dumb; the null test must precede the string_view.
bool DumbTerminal() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term) == "dumb";
}
}  // namespace

PictureTerminal FindPictureTerminal(bool on_standard_output) {
  PictureTerminal found;
  if (DumbTerminal()) {
    found.refusal = "the terminal (TERM=dumb) cannot show the picture";
    return found;
  }
  const int fd = on_standard_output ? STDOUT_FILENO : KeysTerminalForWriting();
  found.refusal = TerminalGuard::SizeRefusal(fd);
  if (!found.refusal) found.fd = fd;
  return found;
}

bool StandardErrorShowsThePicture(int picture_fd) {
  if (picture_fd < 0 || isatty(STDERR_FILENO) == 0) return false;
  // The controlling terminal by both (2>/dev/tty, whose device is not the terminal's own).
  if (tcgetsid(STDERR_FILENO) != -1 && tcgetsid(picture_fd) != -1) return true;
  // st_rdev numbers the device itself, so two paths to one terminal compare equal.
  struct stat err = {};
  struct stat picture = {};
  return fstat(STDERR_FILENO, &err) == 0 && fstat(picture_fd, &picture) == 0 &&
         err.st_rdev == picture.st_rdev;
}

}  // namespace zorvant
