// A stream the program writes, each write checked as it happens: the first that fails throws
// OutputFailed and keeps the message for standard error; nothing is written after it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zorvant {

class CheckedFile {
 public:
  // `failure` is what standard error is to be told.
  CheckedFile(std::FILE* file, std::string failure);

  void Write(std::string_view bytes);
  // Sends what the stream still holds.
  void Flush();
  // The message once a write has failed, else empty.
  const std::string& failure() const { return failure_; }

 private:
  [[noreturn]] void Fail();

  std::FILE* file_;
  std::string message_;
  std::string failure_;
};

}  // namespace zorvant
