// A source of the adapter with a Linux-only name planted in it (tests/check_poison.cmake): where
// the names are poisoned it must not compile with a plant, and must compile without one.
#include <poll.h>
#include <signal.h>
#include <time.h>

#include "terminal/linux_only_poison.h"

int PlantedCall() {
#if ZORVANT_PLANT == 1
  pollfd wanted{0, POLLIN, 0};
  return ppoll(&wanted, 1, nullptr, nullptr);
#elif ZORVANT_PLANT == 2
  timer_t timer{};
  return timer_settime(timer, 0, nullptr, nullptr);
#elif ZORVANT_PLANT == 3
  return SIGRTMIN;
#else
  return 0;
#endif
}
