/*
 * Starts a program behind a one-byte gate, so that the terminal's size, its first modes and any
 * typed-ahead keys are settled before the program can look at them. Both streams the test reads
 * are non-blocking and gather in two growing strings, which ReadUntil, Wait and err() fill through
 * ReadAvailable. Under job control the forked child stays as a session leader above the program,
 * so one process is signalled and another is waited for; without it the two are the same. Once
 * Wait has reaped the child, the destructor sends no more signals.
 */
#include "pty_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "built_program.h"

namespace zorvant::testing {

PtyProgram::PtyProgram(const PtyOptions& options) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return;
  }
  slave_ = ptsname(master_);
  const std::string& slave = slave_;
  winsize size = {};
  size.ws_row = 25;
  size.ws_col = 80;
  if (options.sized) ioctl(master_, TIOCSWINSZ, &size);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Taken before the fork, so that a test can compare the modes the program leaves behind with
  // these.
  tcgetattr(master_, &before_);
  int err[2];
  int keys[2] = {-1, -1};
  if (pipe2(err, O_CLOEXEC) != 0 || (options.keys_from_pipe && pipe2(keys, O_CLOEXEC) != 0)) {
    ADD_FAILURE() << "no pipe";
  }
  int go[2];  // the child starts the program once a byte comes
  if (pipe2(go, O_CLOEXEC) != 0) ADD_FAILURE() << "no pipe";
  int program_pid[2] = {-1, -1};
  if (options.job_control && pipe2(program_pid, O_CLOEXEC) != 0) ADD_FAILURE() << "no pipe";
  // The command line is made before the fork: the child only calls what is async-signal-safe.
  std::vector<std::string> args = {kProgram};
  for (const std::string& arg : options.args) {
    args.push_back(arg == PtyOptions::kItsTerminal ? slave : arg);
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t test = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // The child: only async-signal-safe calls until exec. It dies with the test, even before it
    // runs the program, whose environment then carries the test's mark.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The test may have died between the fork and the prctl, and then no death signal would come;
    // a changed parent shows that case.
    if (getppid() != test) _exit(127);
    // A session leader without a controlling terminal gets one from the first terminal it opens
    // without O_NOCTTY, so this must come before the open.
    setsid();
    const int tty = open(slave.c_str(), O_RDWR);  // becomes the controlling terminal
    dup2(options.keys_from_pipe ? keys[0] : tty, STDIN_FILENO);
    dup2(tty, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // The flag belongs to the open file description, which the duplicates made above share, so it
    // holds for the standard streams too.
    if (options.nonblocking) fcntl(tty, F_SETFL, fcntl(tty, F_GETFL) | O_NONBLOCK);
    if (tty > STDERR_FILENO) close(tty);
    if (options.close_stdout) close(STDOUT_FILENO);
    if (!options.stdout_path.empty()) {
      const int out = open(options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, STDOUT_FILENO);
      close(out);
    }
    char start = 0;
    // With its own copy of the write end open, the child would never see the pipe end if the test
    // closed it without sending the byte.
    close(go[1]);
    if (read(go[0], &start, 1) != 1) _exit(127);
    // Ignored signals stay ignored across exec, so the program starts with them so.
    for (const int signal : options.ignored) ::signal(signal, SIG_IGN);
    const rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    if (options.job_control) RunBelowTheSessionLeader(program_pid[1], argv.data());
    execv(kProgram, argv.data());
    _exit(127);
  }
  // Only the child's side may keep the write end, or the test would never see the end of standard
  // error.
  close(err[1]);
  err_ = err[0];
  if (keys[0] >= 0) close(keys[0]);
  keys_ = keys[1];
  fcntl(err_, F_SETFL, fcntl(err_, F_GETFL) | O_NONBLOCK);
  close(go[0]);
  if (!options.type_ahead.empty()) TypeAhead(slave, options.type_ahead);
  if (write(go[1], "", 1) != 1) ADD_FAILURE() << "the program was not started";
  close(go[1]);
  program_pid_ = pid_;
  if (options.job_control) {
    // Closed before the read, so that a leader that ends without reporting gives a short read here
    // instead of a wait without end.
    close(program_pid[1]);
    if (read(program_pid[0], &program_pid_, sizeof program_pid_) != sizeof program_pid_) {
      ADD_FAILURE() << "the program was not started";
    }
    close(program_pid[0]);
  }
}

PtyProgram::~PtyProgram() {
  if (!reaped_ && pid_ > 0) {
    // SIGKILL to the leader does not reach the program below it, so the program is killed on its
    // own.
    if (program_pid_ != pid_) kill(program_pid_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (err_ >= 0) close(err_);
  if (keys_ >= 0) close(keys_);
}

// Takes the third field of the stat line, after the id and the name. A process that is gone leaves
// `state` empty, which counts as not stopped.
bool PtyProgram::Stopped() const {
  std::ifstream stat("/proc/" + std::to_string(program_pid_) + "/stat");
  std::string pid, name, state;
  stat >> pid >> name >> state;
  return state == "T";
}

std::string PtyProgram::err() {
  ReadAvailable();
  return err_text_;
}

termios PtyProgram::Modes() const {
  termios now = {};
  tcgetattr(master_, &now);
  return now;
}

void PtyProgram::Type(const std::string& keys) {
  std::size_t done = 0;
  while (done < keys.size()) {
    const ssize_t wrote = write(master_, keys.data() + done, keys.size() - done);
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
    } else {
      pollfd ready = {master_, POLLOUT, 0};
      poll(&ready, 1, 10);
    }
  }
}

void PtyProgram::TypeAhead(const std::string& slave, const std::string& keys) {
  const int queue = open(slave.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  Type(keys);
  const Clock::time_point deadline = Clock::now() + kHangLimit;
  int waiting = 0;
  // On a cooked terminal FIONREAD counts only finished lines, which is why each line must end with
  // Enter: "ab" alone would stay at 0.
  while (ioctl(queue, FIONREAD, &waiting) == 0 && waiting < static_cast<int>(keys.size())) {
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the typed keys never reached the terminal";
      break;
    }
    poll(nullptr, 0, 1);
  }
  close(queue);
}

bool PtyProgram::ReadUntil(const std::string& text, std::size_t from) {
  const Clock::time_point deadline = Clock::now() + kHangLimit;
  // The search covers all the output gathered so far, so a text split between two reads is still
  // found, and one already received returns at once.
  while (output_.find(text, from) == std::string::npos) {
    if (Clock::now() > deadline) return false;
    pollfd ready = {master_, POLLIN, 0};
    poll(&ready, 1, 10);
    ReadAvailable();
  }
  return true;
}

void PtyProgram::PipeKeys(const std::string& keys) {
  // A program that has already ended (a hang-up is quick) leaves the pipe without a reader: the
  // keys are then simply not read, and the test must not die of SIGPIPE for it.
  struct sigaction ignore = {};
  struct sigaction previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  const ssize_t wrote = write(keys_, keys.data(), keys.size());
  const bool reader_gone = wrote < 0 && errno == EPIPE;
  sigaction(SIGPIPE, &previous, nullptr);
  if (!reader_gone && wrote != static_cast<ssize_t>(keys.size())) {
    ADD_FAILURE() << "the keys did not fit the pipe";
  }
  close(keys_);
  keys_ = -1;
}

void PtyProgram::Signal(int number) const {
  kill(program_pid_, number);
}

// Closing the master hangs up the terminal. The -1 makes ReadAvailable pass over it and keeps the
// destructor from closing it again.
void PtyProgram::CloseMaster() {
  close(master_);
  master_ = -1;
}

// For a blocked process the kernel's line starts with the call's number; for a running one it is a
// word, the extraction fails and the answer is false.
bool PtyProgram::BlockedInWrite() const {
  std::ifstream call("/proc/" + std::to_string(program_pid_) + "/syscall");
  long number = -1;
  call >> number;
  return number == SYS_write;
}

int PtyProgram::Wait(bool read) {
  const Clock::time_point deadline = Clock::now() + kHangLimit;
  int status = 0;
  for (;;) {
    if (read) ReadAvailable();
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "zorvant hung; killed";
      if (program_pid_ != pid_) kill(program_pid_, SIGKILL);
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    pollfd ready = {master_, POLLIN, 0};
    // With no descriptors to watch, poll is just a sleep of 10 ms between two looks at the child.
    poll(&ready, read && master_ >= 0 ? 1 : 0, 10);
  }
  reaped_ = true;
  // Picks up what was written between the last read and the end, and with `read` false whatever is
  // still held unread.
  ReadAvailable();
  return status;
}

void PtyProgram::RunBelowTheSessionLeader(int report, char* const* argv) {
  const pid_t program = fork();
  if (program == 0) {
    setpgid(0, 0);
    ::signal(SIGTTOU, SIG_IGN);  // taking the foreground from the background
    tcsetpgrp(STDIN_FILENO, getpid());
    ::signal(SIGTTOU, SIG_DFL);
    execv(kProgram, argv);
    _exit(127);
  }
  // Parent and child both set the group, so it exists whichever runs first, and before the test
  // learns the id.
  setpgid(program, program);
  [[maybe_unused]] const ssize_t sent = write(report, &program, sizeof program);
  int status = 0;
  // Without WUNTRACED a stop is not reported, so the leader stays through Ctrl-Z and goes on only
  // when the program has ended.
  while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    ::signal(WTERMSIG(status), SIG_DFL);
    // Dies of the same signal, so that the test's wait status shows a signal and not an exit code.
    kill(getpid(), WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

void PtyProgram::ReadAvailable() {
  char buffer[4096];
  ssize_t got = 0;
  while (master_ >= 0 && (got = read(master_, buffer, sizeof buffer)) > 0) {
    output_.append(buffer, static_cast<std::size_t>(got));
  }
  while (err_ >= 0 && (got = read(err_, buffer, sizeof buffer)) > 0) {
    err_text_.append(buffer, static_cast<std::size_t>(got));
  }
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// With `on` as "A" and `off` as "B", "ABA" gives positions 2 and 1, so true; "AB" gives 0 and 1,
// so false.
bool LastIs(const std::string& bytes, const std::string& on, const std::string& off) {
  const std::size_t last_on = bytes.rfind(on);
  const std::size_t last_off = bytes.rfind(off);
  return last_on != std::string::npos && (last_off == std::string::npos || last_off < last_on);
}

std::string DescribeWaitStatus(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  return "wait status " + std::to_string(status);
}
}  // namespace zorvant::testing
