#include "outputs/checked_file.h"

#include <utility>

#include "console/output_failed.h"

namespace zorvant {

CheckedFile::CheckedFile(std::FILE* file, std::string failure)
    : file_(file), message_(std::move(failure)) {}

void CheckedFile::Write(std::string_view bytes) {
  if (!failure_.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail();
}

void CheckedFile::Flush() {
  if (!failure_.empty()) return;
  if (std::fflush(file_) != 0) Fail();
}

void CheckedFile::Fail() {
  failure_ = message_;
  throw OutputFailed{};
}

}  // namespace zorvant
