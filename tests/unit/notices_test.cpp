// The wait for keys and the notices of signals: one that came just before the wait ends it.
#include "terminal/notices.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "terminal/signals.h"

namespace zorvant {
namespace {

// SIGWINCH noted before the wait: the wait returns at once, woken, the notice still there
// to be acted on. A wait that missed it would sit until the byte sent two seconds later.
TEST(WaitForInput, NoticeNotedBeforeTheWaitEndsItAtOnce) {
  InstallSignalHandlers();
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  std::atomic<bool> woken = false;
  std::thread late([&] {
    for (int i = 0; i < 200 && !woken; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!woken) {
      EXPECT_EQ(write(ends[1], "x", 1), 1);
    }
  });
  raise(SIGWINCH);
  EXPECT_EQ(WaitForInput(ends[0], std::nullopt), InputWait::kWoken);
  woken = true;
  late.join();
  EXPECT_TRUE(TakeResizeNotice());
  close(ends[0]);
  close(ends[1]);
}

// While a look at the notices is followed by a wait, a noted signal is held back: its notice
// comes only once the block ends (in a wait that lets it in), never between the look and the
// wait, where it would be left for the next key.
TEST(NoticesBlocked, HoldsTheNoticeUntilTheBlockEnds) {
  InstallSignalHandlers();
  struct Case {
    int signal;
    bool (*take)();
  };
  for (const Case& c : {Case{SIGWINCH, TakeResizeNotice}, Case{SIGCONT, TakeResumeNotice}}) {
    SCOPED_TRACE(c.signal);
    c.take();
    {
      const NoticesBlocked blocked;
      raise(c.signal);
      EXPECT_FALSE(c.take()) << "noted while blocked";
      sigset_t pending;
      sigpending(&pending);
      EXPECT_EQ(sigismember(&pending, c.signal), 1);
      EXPECT_EQ(sigismember(&blocked.before(), c.signal), 0) << "the wait would not let it in";
    }
    EXPECT_TRUE(c.take()) << "lost";
  }
}

// Inside each handler every noted signal is held back, so that the handlers set their flags one
// at a time: a second termination cannot come between the first one's look and its note.
TEST(NoticesBlocked, EveryHandlerHoldsTheNoticesBack) {
  InstallSignalHandlers();
  const int noted[] = {SIGTERM, SIGINT, SIGHUP, SIGALRM, SIGCONT, SIGWINCH, SIGTSTP};
  for (const int handled : {SIGTERM, SIGINT, SIGALRM, SIGCONT, SIGWINCH}) {
    struct sigaction action = {};
    ASSERT_EQ(sigaction(handled, nullptr, &action), 0);
    for (const int held : noted) {
      EXPECT_EQ(sigismember(&action.sa_mask, held), 1) << held << " in the handler of " << handled;
    }
  }
}

// The key loop counts a wait that timed out as its whole timeout, and one woken early for its
// time only: the two must not be taken for each other.
TEST(WaitForInput, TellsReadableFromTimedOut) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  EXPECT_EQ(WaitForInput(ends[0], 10), InputWait::kTimedOut);
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  EXPECT_EQ(WaitForInput(ends[0], 10), InputWait::kReadable);
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace zorvant
