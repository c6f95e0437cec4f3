// The samples file of --samples FILE: created (or emptied) at start, each block written whole.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "state/samples_output.h"
#include "outputs/checked_file.h"

namespace zorvant {

class SamplesFile : public SamplesOutput {
 public:
  // Creates or empties `path`. Returns nullptr with `error` set to the message when it cannot,
  // or when it is standard input or output (then left as it was). Called once the standard
  // streams are occupied, so that the file never takes 0, 1 or 2.
  static std::unique_ptr<SamplesFile> Create(const std::string& path, std::string* error);
  ~SamplesFile() override;
  SamplesFile(const SamplesFile&) = delete;
  SamplesFile& operator=(const SamplesFile&) = delete;

  // Writes the whole block and sends it at once; on a failure the message is kept and
  // OutputFailed thrown.
  void WriteBlock(std::string_view block) override;
  // "zorvant: cannot write 'FILE': reason" once a write has failed, else empty.
  const std::string& failure() const { return out_.failure(); }

 private:
  SamplesFile(const std::string& path, int fd);

  int fd_;
  CheckedFile out_;
};

}  // namespace zorvant
