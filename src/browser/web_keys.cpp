/*
 * Feeds the page's key bytes to the key loop and lets a solve be interrupted. Bytes fetched by
 * AtStepBoundary queue in typed_in_solve_, and WaitForBytes empties that queue before asking the
 * page again, which keeps typing order.
 */
#include "browser/web_keys.h"

#include <algorithm>
#include <csignal>

#include "browser/host.h"
#include "state/ending.h"

namespace zorvant {

namespace {
constexpr uint8_t kCtrlC = 0x03;
constexpr uint8_t kCtrlBackslash = 0x1C;
constexpr uint8_t kCtrlZ = 0x1A;
constexpr std::size_t kTurnBytes = 256;
}  // namespace

WebKeySource::WebKeySource(bool stream)
    : KeyLoop(stream ? KeyDecoder::Source::kPipe : KeyDecoder::Source::kTerminal),
      stream_(stream) {}

ByteWait WebKeySource::WaitForBytes(std::span<uint8_t> buffer, int timeout_ms) {
  // These bytes were filtered when queued. With 20 queued and room for 16, 16 go out now and 4
  // stay.
  if (!typed_in_solve_.empty()) {
    const std::size_t count = std::min(buffer.size(), typed_in_solve_.size());
    std::copy_n(typed_in_solve_.begin(), count, buffer.begin());
    typed_in_solve_.erase(typed_in_solve_.begin(), typed_in_solve_.begin() + count);
    return {.outcome = ByteWait::Outcome::kBytes, .count = count};
  }
  const int got = HostReadKeys(buffer.data(), static_cast<int>(buffer.size()), timeout_ms);
  last_turn_ = Clock::now();
  if (got < 0) return {.outcome = ByteWait::Outcome::kEnded};
  if (got == 0) return {.outcome = ByteWait::Outcome::kTimedOut};
  const auto count = static_cast<std::size_t>(got);
  if (stream_) return {.outcome = ByteWait::Outcome::kBytes, .count = count};
  // A lone Ctrl-Z yields kBytes with a count of 0, not a timeout.
  return {.outcome = ByteWait::Outcome::kBytes, .count = Filtered(buffer.first(count))};
}

void WebKeySource::AtStepBoundary() {
  if (stream_ || Clock::now() - last_turn_ < std::chrono::milliseconds(kTurnMs)) return;
  uint8_t bytes[kTurnBytes];
  const int got = HostTakeTurn(bytes, static_cast<int>(kTurnBytes));
  // Read after the turn, so time spent in the page does not count towards the next kTurnMs.
  last_turn_ = Clock::now();
  const std::size_t kept = Filtered(std::span<uint8_t>(bytes, static_cast<std::size_t>(got)));
  typed_in_solve_.insert(typed_in_solve_.end(), bytes, bytes + kept);
}

std::size_t WebKeySource::Filtered(std::span<uint8_t> bytes) {
  // What a terminal's line discipline makes of these in raw mode with signals kept.
  std::size_t kept = 0;
  for (const uint8_t byte : bytes) {
    if (byte == kCtrlC) throw ProgramInterrupted{SIGINT};
    if (byte == kCtrlBackslash) throw ProgramInterrupted{SIGQUIT};
    // Compacts in place: kept never passes the read position, so no unread byte is overwritten.
    // For example, 61 1A 62 becomes 61 62, count 2.
    if (byte != kCtrlZ) bytes[kept++] = byte;
  }
  return kept;
}

}  // namespace zorvant
