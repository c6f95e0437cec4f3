#include "browser/web_keys.h"

#include <chrono>
#include <csignal>
#include <cstdint>

#include "browser/host.h"
#include "state/ending.h"

namespace zorvant {

namespace {
using Clock = std::chrono::steady_clock;

constexpr uint8_t kCtrlC = 0x03;
constexpr uint8_t kCtrlBackslash = 0x1C;
constexpr uint8_t kCtrlZ = 0x1A;
constexpr int kChunkBytes = 256;

int MillisecondsSince(Clock::time_point start) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  return static_cast<int>(elapsed.count());
}
}  // namespace

WebKeySource::WebKeySource(bool stream)
    : stream_(stream),
      decoder_(stream ? KeyDecoder::Source::kPipe : KeyDecoder::Source::kTerminal) {}

Key WebKeySource::NextKey() {
  for (;;) {
    if (decoder_.HasKey()) return decoder_.TakeKey();
    if (ended_) return kEndOfInputKey;
    Wait();
  }
}

void WebKeySource::Wait() {
  uint8_t bytes[kChunkBytes];
  const int timeout = decoder_.MillisecondsUntilTimeout();
  const Clock::time_point start = Clock::now();
  const int got = HostReadKeys(bytes, kChunkBytes, timeout);
  // No key came within the timeout: it has passed, whatever the page's clock rounded to.
  const int elapsed = MillisecondsSince(start);
  decoder_.Elapse(got == 0 && timeout > elapsed ? timeout : elapsed);
  if (got < 0) {
    ended_ = true;
    decoder_.Flush();
    return;
  }
  for (int i = 0; i < got; ++i) {
    const uint8_t byte = bytes[i];
    if (!stream_) {
      // What a terminal's line discipline makes of these in raw mode with signals kept.
      if (byte == kCtrlC) throw ProgramInterrupted{SIGINT};
      if (byte == kCtrlBackslash) throw ProgramInterrupted{SIGQUIT};
      if (byte == kCtrlZ) continue;
    }
    decoder_.Feed(byte);
  }
}

}  // namespace zorvant
