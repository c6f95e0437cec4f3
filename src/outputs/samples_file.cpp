#include "outputs/samples_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "state/ending.h"

namespace zorvant {

namespace {
std::string CannotWrite(const std::string& path, int error) {
  return "cannot write '" + path + "': " + std::strerror(error);
}

bool SameFile(const struct stat& file, int fd) {
  struct stat stream = {};
  return fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev && stream.st_ino == file.st_ino;
}

// A device other than a terminal keeps nothing written to it (/dev/null): it may serve as
// several streams at once.
bool KeepsNothing(const struct stat& file) {
  return S_ISCHR(file.st_mode);
}

// The refusal of the file open on `fd` when it is a terminal (the picture's, the keys' or any
// other: the samples would be drawn over a picture or typed as keys), or standard input or
// output (by whatever name): emptying it or writing into it would destroy the keys or the
// transcript, or feed the samples back in as keys.
std::optional<std::string> Refusal(const std::string& path, int fd) {
  if (isatty(fd) != 0) return "'" + path + "' is a terminal";
  struct stat file = {};
  if (fstat(fd, &file) != 0) return CannotWrite(path, errno);
  if (!KeepsNothing(file)) {
    if (SameFile(file, STDIN_FILENO)) return "'" + path + "' is also standard input";
    if (SameFile(file, STDOUT_FILENO)) return "'" + path + "' is also standard output";
  }
  // Only a regular file has a length to empty; others ignore O_TRUNC, and refuse ftruncate.
  if (S_ISREG(file.st_mode) && ftruncate(fd, 0) != 0) return CannotWrite(path, errno);
  return std::nullopt;
}

// Opens `path` for writing, creating it. A device is opened without waiting (a serial line's
// carrier, say), so that a terminal is found and refused however it answers; a FIFO still waits
// for its reader, as any writer of one does.
int OpenForWriting(const std::string& path) {
  struct stat file = {};
  const bool device = stat(path.c_str(), &file) == 0 && S_ISCHR(file.st_mode);
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (device ? O_NONBLOCK : 0);
  int fd = -1;
  do {
    fd = open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0 && device) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}
}  // namespace

std::unique_ptr<SamplesFile> SamplesFile::Create(const std::string& path) {
  // Emptied only once it is known to be neither a terminal nor a standard stream.
  const int fd = OpenForWriting(path);
  if (fd < 0) throw OutputFailed{CannotWrite(path, errno)};
  if (std::optional<std::string> refusal = Refusal(path, fd)) {
    close(fd);
    throw OutputFailed{std::move(*refusal)};
  }
  return std::unique_ptr<SamplesFile>(
      new SamplesFile(fd, true, [path](int error) { return CannotWrite(path, error); }));
}

std::string SamplesUnwritable(int error) {
  return std::string("cannot write the samples to standard output: ") + std::strerror(error);
}

std::unique_ptr<SamplesFile> SamplesFile::OnStandardOutput() {
  return std::unique_ptr<SamplesFile>(new SamplesFile(STDOUT_FILENO, false, SamplesUnwritable));
}

SamplesFile::SamplesFile(int fd, bool owned, CheckedFile::Describe describe)
    : fd_(fd), owned_(owned), out_(fd, std::move(describe)) {}

SamplesFile::~SamplesFile() {
  if (owned_) close(fd_);
}

void SamplesFile::WriteBlock(std::string_view block) {
  out_.Write(block);
  out_.Flush();
}

}  // namespace zorvant
