// The built program on a pseudo-terminal of its own: the leader of a new session whose
// controlling terminal is the pseudo-terminal, its standard error on a pipe. The test holds the
// master side, so it sees the terminal's modes, every byte sent to it, and the exact wait status.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace zorvant::testing {

struct PtyOptions {
  std::vector<int> ignored;   // signals ignored when the program starts
  bool close_stdout = false;  // started with descriptor 1 closed
  // Typed on the terminal, still cooked, before the program starts; each line ended by Enter.
  std::string type_ahead;
  // Standard output on this file (created or emptied) instead of the terminal.
  std::string stdout_path;
  bool sized = true;         // false: the pseudo-terminal reports 0 x 0, as some do
  bool nonblocking = false;  // the terminal handed down open without blocking (O_NONBLOCK)
  // The program in a foreground process group of its own, below a session leader that stays
  // (as under a shell with job control): then Ctrl-Z really stops it.
  bool job_control = false;
  bool keys_from_pipe = false;  // standard input a pipe the test writes (PipeKeys), not the pty
  // The program's arguments; kItsTerminal among them stands for the pseudo-terminal's name.
  std::vector<std::string> args;
  static constexpr const char* kItsTerminal = "<the pseudo-terminal>";
};

class PtyProgram {
 public:
  using Clock = std::chrono::steady_clock;
  // Past this the program is taken as hung and killed.
  static constexpr auto kHangLimit = std::chrono::seconds(30);

  explicit PtyProgram(const PtyOptions& options = {});
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  pid_t pid() const { return program_pid_; }
  // The pseudo-terminal's name (/dev/pts/N).
  const std::string& terminal_name() const { return slave_; }
  // Whether the program is stopped (Ctrl-Z under job control).
  bool Stopped() const;
  const std::string& output() const { return output_; }
  std::string err();
  const termios& modes_before() const { return before_; }
  termios Modes() const;

  // Keys typed on the terminal.
  void Type(const std::string& keys);

  // Types `keys` on the cooked terminal and waits until they wait in its input queue, each line
  // ended, for the program still to come.
  void TypeAhead(const std::string& slave, const std::string& keys);

  // Reads what the program sends until it holds `text` from offset `from` on; false when it
  // never comes.
  bool ReadUntil(const std::string& text, std::size_t from = 0);

  // Keys through the pipe of keys_from_pipe, which is then closed: the keys end there.
  void PipeKeys(const std::string& keys);
  void Signal(int number) const;
  void CloseMaster();

  // Whether the program sits in a write(2) that does not return (its reader does not read).
  bool BlockedInWrite() const;

  // Reads everything the program sends until it ends (or, without `read`, leaves it unread);
  // its wait status.
  int Wait(bool read = true);

 private:
  // In the session leader, as a shell does: the program forked into a foreground process group
  // of its own, its id sent on `report`; the leader then ends as the program ends (by its
  // signal, or with its status), so that Wait sees the program's own end.
  [[noreturn]] static void RunBelowTheSessionLeader(int report, char* const* argv);

  void ReadAvailable();

  int master_ = -1;
  std::string slave_;
  int err_ = -1;
  int keys_ = -1;
  pid_t pid_ = -1;          // the child the test waits for
  pid_t program_pid_ = -1;  // the program: the child itself, or its child under job control
  bool reaped_ = false;
  termios before_ = {};
  std::string output_;
  std::string err_text_;
};

bool SameModes(const termios& a, const termios& b);

// Whether the last of the two sequences `on` and `off` in `bytes` is `on` (and one was sent).
bool LastIs(const std::string& bytes, const std::string& on, const std::string& off);

std::string DescribeWaitStatus(int status);

}  // namespace zorvant::testing
