#include "owned_processes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "built_program.h"

extern char** environ;

namespace zorvant::testing {
namespace {

constexpr std::string_view kOwner = "ZORVANT_TEST_OWNER";

constexpr const char* kEndMarked = ZORVANT_TEST_SUPPORT "/end_marked.sh";
constexpr const char* kKeeper = ZORVANT_TEST_SUPPORT "/keeper.sh";

std::string& ThisProcessMark() {
  static std::string mark = std::to_string(getppid()) + "/" + std::to_string(getpid()) + "/";
  return mark;
}

// This process's environment without any mark: the keeper must never carry one.
std::vector<char*> Unmarked() {
  std::vector<char*> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view text = *variable;
    if (text.substr(0, kOwner.size() + 1) != std::string(kOwner) + "=") {
      variables.push_back(*variable);
    }
  }
  variables.push_back(nullptr);
  return variables;
}

// The keeper (keeper.sh), on the read end of a pipe whose write end only this process holds
// (close-on-exec, so no program it starts holds it too). It is started through a shell that
// leaves it behind at once, so that it is no descendant of this process: ctest, when a test runs
// out of time, kills the test's descendants along with it.
void StartKeeper(const std::string& mark) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe for the keeper";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], 3);
  // Nothing of the test's own streams, so that whoever reads them sees their end.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);  // out of reach of a group kill
  std::string script = "bash \"$0\" \"$@\" &";
  std::string keeper = kKeeper;
  std::string pid = std::to_string(getpid());
  std::string marked = mark;
  std::string shell = "sh";
  std::string option = "-c";
  char* argv[] = {shell.data(), option.data(), script.data(), keeper.data(),
                  pid.data(),   marked.data(), nullptr};
  std::vector<char*> environment = Unmarked();
  pid_t starter = -1;
  if (posix_spawnp(&starter, "sh", &actions, &attributes, argv, environment.data()) == 0) {
    waitpid(starter, nullptr, 0);
  } else {
    ADD_FAILURE() << "cannot start the keeper";
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(ends[0]);
  // ends[1] stays open until this process ends.
}

}  // namespace

void MarkWhatThisProcessStarts() {
  StartKeeper(ThisProcessMark());
  setenv(std::string(kOwner).c_str(), ThisProcessMark().c_str(), 1);
}

std::string NewMark() {
  static std::atomic<int> counter{0};
  return ThisProcessMark() + std::to_string(counter++) + "/";
}

std::string MarkSetting(const std::string& mark) {
  return std::string(kOwner) + "=" + Quoted(mark);
}

void EndMarked(const std::string& mark) {
  std::system(("sh " + Quoted(kEndMarked) + " " + Quoted(mark)).c_str());
}

}  // namespace zorvant::testing
