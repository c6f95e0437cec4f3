/*
 * Starts the built program as a child process, collects what it writes and reports how it ended.
 * RunWithKeys passes the keys through a temporary file to a RunningProgram, whose constructor
 * spawns the child. ReadUntil and Wait both draw on ReadSome, which appends to the one finished_
 * record. A descriptor of -1 marks an output that has ended or was never piped. Wait comes last,
 * since it gives up the pid.
 */
#include "built_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <utility>

extern char** environ;

namespace zorvant::testing {
namespace {

// No run of these tests takes more than a moment; past this the program is taken as hung.
constexpr auto kHangLimit = std::chrono::seconds(60);

// Puts `fd` on the child's `target` descriptor, or closes `target` for Streams::kClosed.
void Attach(posix_spawn_file_actions_t& actions, int fd, int target) {
  if (fd == Streams::kClosed) {
    posix_spawn_file_actions_addclose(&actions, target);
  } else {
    // The duplicate does not inherit close-on-exec, so it survives into the program while the
    // original closes.
    posix_spawn_file_actions_adddup2(&actions, fd, target);
  }
}

}  // namespace

// The build says where they are, to these helpers alone.
const char* const kProgram = ZORVANT_EXE;
const char* const kSlowFcnProgram = ZORVANT_SLOW_FCN_EXE;
const char* const kTestData = ZORVANT_TEST_DATA;
const char* const kSourceDir = ZORVANT_SOURCE_DIR;
const char* const kBuildDir = ZORVANT_BUILD_DIR;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Golden(const std::string& name) {
  return ReadFile(std::string(kTestData) + "/" + name);
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the word is closed, an escaped quote added
      // and the word reopened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

RunningProgram::RunningProgram(Streams streams, std::vector<std::string> arguments,
                               const char* program) {
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  if ((streams.out == Streams::kPipe && pipe2(out, O_CLOEXEC) != 0) || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe";
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  Attach(actions, streams.in, STDIN_FILENO);
  Attach(actions, streams.out == Streams::kPipe ? out[1] : streams.out, STDOUT_FILENO);
  Attach(actions, err[1], STDERR_FILENO);
  // The insert may move the strings, so it must come before their data pointers are taken.
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, program, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    ADD_FAILURE() << "cannot start " << program;
  }
  // While the test held a write end itself, reading would never reach the end of that output.
  if (out[1] >= 0) close(out[1]);
  close(err[1]);
  out_fd_ = out[0];
  err_fd_ = err[0];
}

RunningProgram::~RunningProgram() {
  if (out_fd_ >= 0) close(out_fd_);
  if (err_fd_ >= 0) close(err_fd_);
}

bool RunningProgram::ReadUntil(const std::string& text) {
  // The search covers all output so far, so a text split between two reads is still found.
  while (finished_.out.find(text) == std::string::npos) {
    if (!ReadSome()) return false;
  }
  return true;
}

void RunningProgram::Signal(int number) const {
  if (pid_ > 0) kill(pid_, number);
}

Finished RunningProgram::Wait() {
  while (ReadSome()) {
  }
  int wait_status = 0;
  const bool waited = pid_ > 0 && waitpid(pid_, &wait_status, 0) == pid_;
  if (waited && WIFEXITED(wait_status)) {
    finished_.status = WEXITSTATUS(wait_status);
  } else if (waited && WIFSIGNALED(wait_status) && WTERMSIG(wait_status) != SIGKILL) {
    finished_.signal = WTERMSIG(wait_status);
  } else {
    ADD_FAILURE() << "zorvant did not exit by itself; wait status " << wait_status;
  }
  // Once reaped, the number may belong to another process; -1 turns a later Signal into nothing.
  pid_ = -1;
  return finished_;
}

// One read from whichever output has something; false once both have ended.
bool RunningProgram::ReadSome() {
  int* fds[2] = {&out_fd_, &err_fd_};
  std::string* targets[2] = {&finished_.out, &finished_.err};
  for (;;) {
    if (out_fd_ < 0 && err_fd_ < 0) return false;
    // poll skips negative descriptors and leaves their revents at 0.
    pollfd polled[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    // The limit runs from construction, not from the last read: 45 s in, poll waits at most 15000
    // ms.
    const auto left = kHangLimit - (std::chrono::steady_clock::now() - start_);
    const int ms =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
    const int ready = poll(polled, 2, ms > 0 ? ms : 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      ADD_FAILURE() << "zorvant hung; killed";
      Signal(SIGKILL);
      for (int* fd : fds) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
      }
      return false;
    }
    for (int i = 0; i < 2; ++i) {
      // A hang-up without data also counts, so that the read below can see the end.
      if (polled[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t count = read(*fds[i], buffer, sizeof buffer);
      if (count > 0) {
        targets[i]->append(buffer, static_cast<std::size_t>(count));
        return true;
      }
      close(*fds[i]);
      *fds[i] = -1;
    }
  }
}

Finished RunWithKeys(const std::string& keys, int out, std::vector<std::string> arguments) {
  std::string path = ::testing::TempDir() + "zorvant_keys_XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  EXPECT_GE(fd, 0) << "cannot create " << path;
  EXPECT_EQ(write(fd, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  // The child shares this file offset; without the rewind it would start at the end of the keys.
  lseek(fd, 0, SEEK_SET);
  RunningProgram program({.in = fd, .out = out}, std::move(arguments));
  close(fd);
  // Only the name goes; the child's open descriptor keeps the content readable.
  unlink(path.c_str());
  return program.Wait();
}

}  // namespace zorvant::testing
