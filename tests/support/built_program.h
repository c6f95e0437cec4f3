// The built program as the system tests see it: started with its standard streams on files and
// pipes, its outputs read to their ends; and the files they compare with.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace zorvant::testing {

// The program under test, the same with an FCN that takes 10 ms a step (whose first call creates
// the file named by ZORVANT_SOLVE_STARTED), the folder of its golden transcripts, the source tree.
extern const char* const kProgram;
extern const char* const kSlowFcnProgram;
extern const char* const kTestData;
// The source tree, where the README and the manual page are, and the build's folder, where the
// manual page stands as installed.
extern const char* const kSourceDir;
extern const char* const kBuildDir;

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// A golden transcript of tests/data.
std::string Golden(const std::string& name);
// `text` as one word of a POSIX shell command.
std::string Quoted(std::string_view text);

struct Finished {
  std::string out;  // empty when standard output was not the test's pipe
  std::string err;
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  int signal = 0;   // the signal it died by, when it did
};

// Where the program's standard input and output come from: a descriptor of the test, or
// kPipe for output the test reads; kClosed starts it with that stream closed.
struct Streams {
  static constexpr int kPipe = -1;
  static constexpr int kClosed = -2;
  int in = kClosed;
  int out = kPipe;
};

// The program started with `streams` and its standard error on a pipe; the test's own
// descriptors are closed in it (close-on-exec).
class RunningProgram {
 public:
  explicit RunningProgram(Streams streams, std::vector<std::string> arguments = {},
                          const char* program = kProgram);
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram();

  // Reads standard output until it holds `text` (or ends); true when it does.
  bool ReadUntil(const std::string& text);
  void Signal(int number) const;
  // Reads the outputs to their ends and waits for the exit.
  Finished Wait();

 private:
  bool ReadSome();

  pid_t pid_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  Finished finished_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Runs the program on `keys` as a file on standard input, the way `zorvant < answers` does,
// with standard output on `out` (a pipe the test reads by default).
Finished RunWithKeys(const std::string& keys, int out = Streams::kPipe,
                     std::vector<std::string> arguments = {});

}  // namespace zorvant::testing
