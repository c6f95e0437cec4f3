#include "terminal/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

// Last, after every system header.
#include "terminal/linux_only_poison.h"

namespace zorvant {

std::optional<std::string> OccupyClosedStandardStreams() {
  bool output_open = true;
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) output_open = false;
    // The lower ones are open by now, so open() takes exactly this one.
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  if (output_open) return std::nullopt;
  return std::string("zorvant: cannot write the transcript to standard output: ") +
         std::strerror(EBADF);
}

}  // namespace zorvant
