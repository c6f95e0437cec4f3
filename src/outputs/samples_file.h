// The samples file of --samples FILE: created (or emptied) at start, each block written whole.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "outputs/checked_file.h"
#include "state/samples_output.h"

namespace zorvant {

// "cannot write the samples to standard output: reason", for --samples -.
std::string SamplesUnwritable(int error);

class SamplesFile : public SamplesOutput {
 public:
  // Creates or empties `path`. Throws OutputFailed with the message when it cannot, or when it
  // is a terminal or standard input or output (then left as it was). Called once the standard
  // streams are occupied, so that the file never takes 0, 1 or 2.
  static std::unique_ptr<SamplesFile> Create(const std::string& path);
  // The samples on standard output (--samples -), in place of the transcript; a failed write
  // throws OutputFailed with "cannot write the samples to standard output: reason".
  static std::unique_ptr<SamplesFile> OnStandardOutput();
  ~SamplesFile() override;
  SamplesFile(const SamplesFile&) = delete;
  SamplesFile& operator=(const SamplesFile&) = delete;

  // Writes the whole block and sends it at once; a failure throws OutputFailed with "zorvant:
  // cannot write 'FILE': reason".
  void WriteBlock(std::string_view block) override;

 private:
  SamplesFile(int fd, bool owned, CheckedFile::Describe describe);

  int fd_;
  bool owned_;  // closed at the end: not standard output
  CheckedFile out_;
};

}  // namespace zorvant
