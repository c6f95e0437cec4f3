#include "outputs/samples_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zorvant {

namespace {
std::string CannotWrite(const std::string& path, int error) {
  return "zorvant: cannot write '" + path + "': " + std::strerror(error);
}
}  // namespace

std::unique_ptr<SamplesFile> SamplesFile::Create(const std::string& path, std::string* error) {
  int fd = -1;
  do {
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *error = CannotWrite(path, errno);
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
