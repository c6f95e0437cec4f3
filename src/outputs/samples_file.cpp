#include "outputs/samples_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace zorvant {

namespace {
std::string CannotWrite(const std::string& path, int error) {
  return "zorvant: cannot write '" + path + "': " + std::strerror(error);
}

bool SameFile(const struct stat& file, int fd) {
  struct stat stream = {};
  return fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev && stream.st_ino == file.st_ino;
}

// A device that keeps nothing written to it (/dev/null): it may serve as several streams at once.
bool KeepsNothing(const struct stat& file, int fd) {
  return S_ISCHR(file.st_mode) && isatty(fd) == 0;
}

// Empty when the file open on `fd` is neither standard input nor standard output (by whatever
// name): emptying it or writing into it would destroy the keys or the transcript, feed the
// samples back in as keys, or draw them over the picture.
std::string StandardStreamRefusal(const std::string& path, int fd) {
  struct stat file = {};
  if (fstat(fd, &file) != 0) return CannotWrite(path, errno);
  if (!KeepsNothing(file, fd)) {
    if (SameFile(file, STDIN_FILENO)) return "zorvant: '" + path + "' is also standard input";
    if (SameFile(file, STDOUT_FILENO)) return "zorvant: '" + path + "' is also standard output";
  }
  // Only a regular file has a length to empty; others ignore O_TRUNC, and refuse ftruncate.
  if (S_ISREG(file.st_mode) && ftruncate(fd, 0) != 0) return CannotWrite(path, errno);
  return {};
}
}  // namespace

std::unique_ptr<SamplesFile> SamplesFile::Create(const std::string& path, std::string* error) {
  int fd = -1;
  // Emptied only once it is known not to be a standard stream.
  do {
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *error = CannotWrite(path, errno);
    return nullptr;
  }
  if (std::string refusal = StandardStreamRefusal(path, fd); !refusal.empty()) {
    close(fd);
    *error = std::move(refusal);
    return nullptr;
  }
  return std::unique_ptr<SamplesFile>(new SamplesFile(path, fd));
}

SamplesFile::SamplesFile(const std::string& path, int fd)
    : fd_(fd), out_(fd, [path](int error) { return CannotWrite(path, error); }) {}

SamplesFile::~SamplesFile() {
  close(fd_);
}

void SamplesFile::WriteBlock(std::string_view block) {
  out_.Write(block);
  out_.Flush();
}

}  // namespace zorvant
