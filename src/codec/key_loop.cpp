/*
 * Hands out decoded keys first and waits only when none is left; each wait's silence reaches the
 * decoder before the bytes that ended it, so an overdue ESC becomes its own key.
 */
#include "codec/key_loop.h"

#include <array>
#include <chrono>

namespace zorvant {

namespace {
using Clock = std::chrono::steady_clock;

// A whole session of piped keys fits in a few such chunks.
constexpr std::size_t kChunkBytes = 4096;

// Rounds down: 99.9 ms gives 99.
int MillisecondsSince(Clock::time_point start) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  return static_cast<int>(elapsed.count());
}
}  // namespace

Key KeyLoop::NextKey() {
  for (;;) {
    BeforeEachKey();
    if (decoder_.HasKey()) return decoder_.TakeKey();
    if (ended_) return kEndOfInputKey;
    Wait();
  }
}

void KeyLoop::Wait() {
  std::array<uint8_t, kChunkBytes> chunk;
  const int timeout = decoder_.MillisecondsUntilTimeout();
  const Clock::time_point start = Clock::now();
  const ByteWait got = WaitForBytes(chunk, timeout);
  const int elapsed = MillisecondsSince(start);
  const bool timed_out = got.outcome == ByteWait::Outcome::kTimedOut;
  // A timeout of 100 measured as 99 counts as 100, so the pending key is flushed now, not after
  // another 1 ms wait.
  decoder_.Elapse(timed_out && timeout > elapsed ? timeout : elapsed);
  switch (got.outcome) {
    case ByteWait::Outcome::kBytes:
      for (std::size_t i = 0; i < got.count; ++i) {
        if (i < got.type_ahead) {
          decoder_.FeedTypeAhead(chunk[i]);
        } else {
          decoder_.Feed(chunk[i]);
        }
      }
      break;
    case ByteWait::Outcome::kEnded:
      ended_ = true;
      // A lone ESC still pending becomes an Esc key here, which NextKey returns before
      // kEndOfInputKey.
      decoder_.Flush();
      break;
    case ByteWait::Outcome::kTimedOut:
    case ByteWait::Outcome::kWoken:
      break;
  }
}

}  // namespace zorvant
