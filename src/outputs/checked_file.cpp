#include "outputs/checked_file.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "state/ending.h"

namespace zorvant {

namespace {
// As much as a pipe takes at once.
constexpr std::size_t kGatherBytes = 4096;
}  // namespace

CheckedFile::CheckedFile(int fd, Describe describe) : fd_(fd), describe_(std::move(describe)) {}

void CheckedFile::Write(std::string_view bytes) {
  if (failed_) return;
  pending_ += bytes;
  if (pending_.size() >= kGatherBytes) Flush();
}

void CheckedFile::Flush() {
  if (failed_) return;
  std::string_view rest = pending_;
  while (!rest.empty()) {
    const ssize_t written = write(fd_, rest.data(), rest.size());
    if (written > 0) {
      rest.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      // A write of nothing at all is a full device, too; one that would block is a failure
      // like any other: an output is never waited for.
      const int error = written < 0 ? errno : ENOSPC;
      failed_ = true;
      pending_.clear();
      throw OutputFailed{describe_(error)};
    }
  }
  pending_.clear();
}

}  // namespace zorvant
