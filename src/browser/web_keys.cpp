#include "browser/web_keys.h"

#include <csignal>

#include "browser/host.h"
#include "state/ending.h"

namespace zorvant {

namespace {
constexpr uint8_t kCtrlC = 0x03;
constexpr uint8_t kCtrlBackslash = 0x1C;
constexpr uint8_t kCtrlZ = 0x1A;
}  // namespace

WebKeySource::WebKeySource(bool stream)
    : KeyLoop(stream ? KeyDecoder::Source::kPipe : KeyDecoder::Source::kTerminal),
      stream_(stream) {}

ByteWait WebKeySource::WaitForBytes(std::span<uint8_t> buffer, int timeout_ms) {
  const int got = HostReadKeys(buffer.data(), static_cast<int>(buffer.size()), timeout_ms);
  if (got < 0) return {.outcome = ByteWait::Outcome::kEnded};
  if (got == 0) return {.outcome = ByteWait::Outcome::kTimedOut};
  if (stream_)
    return {.outcome = ByteWait::Outcome::kBytes, .count = static_cast<std::size_t>(got)};
  // What a terminal's line discipline makes of these in raw mode with signals kept.
  std::size_t kept = 0;
  for (const uint8_t byte : buffer.first(static_cast<std::size_t>(got))) {
    if (byte == kCtrlC) throw ProgramInterrupted{SIGINT};
    if (byte == kCtrlBackslash) throw ProgramInterrupted{SIGQUIT};
    if (byte != kCtrlZ) buffer[kept++] = byte;
  }
  return {.outcome = ByteWait::Outcome::kBytes, .count = kept};
}

}  // namespace zorvant
