// A file in memory for a writer that takes a descriptor; what was written is read back whole.
#pragma once

#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

namespace zorvant {

class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("zorvant_test", MFD_CLOEXEC)) {}
  ~MemoryFile() {
    if (fd_ >= 0) close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // -1 when no memory file could be made.
  int fd() const { return fd_; }

  std::string Contents() const {
    std::string text;
    char chunk[4096];
    off_t offset = 0;
    for (;;) {
      const ssize_t got = pread(fd_, chunk, sizeof chunk, offset);
      if (got <= 0) return text;
      text.append(chunk, static_cast<std::size_t>(got));
      offset += got;
    }
  }

 private:
  int fd_;
};

}  // namespace zorvant
