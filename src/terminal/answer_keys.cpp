#include "terminal/answer_keys.h"

#include <algorithm>
#include <utility>

#include "terminal/notices.h"
#include "terminal/signals.h"

// Last, after every system header.
#include "terminal/linux_only_poison.h"

namespace zorvant {

AnswerKeySource::AnswerKeySource(std::string bytes)
    : KeyLoop(KeyDecoder::Source::kPipe), bytes_(std::move(bytes)) {}

void AnswerKeySource::AtStepBoundary() {
  if (EndOrSuspendPending()) [[unlikely]] {
    ActOnNoticesBetweenSteps(nullptr);
  }
}

// No picture: no terminal hears of a suspend or a resume.
void AnswerKeySource::BeforeEachKey() {
  ActOnNotices(nullptr);
}

ByteWait AnswerKeySource::WaitForBytes(std::span<uint8_t> buffer, int /*timeout_ms*/) {
  if (given_ == bytes_.size()) return {.outcome = ByteWait::Outcome::kEnded};
  const std::size_t count = std::min(buffer.size(), bytes_.size() - given_);
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(given_), count, buffer.begin());
  given_ += count;
  return {.outcome = ByteWait::Outcome::kBytes, .count = count};
}

}  // namespace zorvant
