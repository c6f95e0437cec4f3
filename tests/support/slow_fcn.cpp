// FCN of the program the tests of a long solve run: 10 ms a step, so that an accurate solve
// (1,000 steps) lasts ten seconds and a fast one one. Its first call creates the file named by
// ZORVANT_SOLVE_STARTED, when that is set, so that a test knows the solve is under way.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "solver/fcn.h"

namespace zorvant {

long double FCN(float /*T*/) {
  static bool started = false;
  if (!started) {
    started = true;
    if (const char* path = std::getenv("ZORVANT_SOLVE_STARTED")) {
      const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      if (fd >= 0) close(fd);
    }
  }
  const timespec step = {0, 10'000'000L};
  nanosleep(&step, nullptr);
  return 1;
}

}  // namespace zorvant
