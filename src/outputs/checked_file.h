// A file the program writes as it goes, each write checked as it happens: the first that fails
// throws OutputFailed with the message for standard error; nothing is written after it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zorvant {

class CheckedFile {
 public:
  // What standard error is to be told when a write to `fd` fails with errno `error`.
  using Describe = std::function<std::string(int error)>;

  CheckedFile(int fd, Describe describe);

  // Gathers `bytes`, sending them once enough have gathered.
  void Write(std::string_view bytes);
  // Sends everything gathered, all of it, going on after signals.
  void Flush();

 private:
  int fd_;
  Describe describe_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace zorvant
