// Owns every mode the program changes on its terminal and puts each back on the way out.
//
// Raw mode on the keys' terminal (no echo, no line editing, Ctrl-C, Ctrl-\ and Ctrl-Z still
// signals, no flow control, CR kept apart from LF), or only echo off on a terminal that shows the
// picture of keys from elsewhere; the default attributes, the cursor hidden, autowrap off. No
// alternate screen: the picture stays when the program ends.
#pragma once

#include <termios.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorvant {

class TerminalGuard {
 public:
  // Sets the modes of the terminal on `picture_fd`, raw on `keys_fd` when that is not -1.
  static TerminalGuard Take(int keys_fd, int picture_fd);
  // The refusal of a terminal known to be smaller than 80 x 25, or none (it fits, or its size is
  // unknown). Changes nothing: looked at before anything is taken or written.
  static std::optional<std::string> SizeRefusal(int picture_fd);

  TerminalGuard(TerminalGuard&& other) noexcept;
  TerminalGuard& operator=(TerminalGuard&&) = delete;
  ~TerminalGuard();

  // Sets the modes (again, after a suspend).
  void Enter();
  // How many bytes waited in the keys' terminal's input queue when raw mode was last taken:
  // the cooked terminal had translated them (CR became LF).
  std::size_t type_ahead() const { return type_ahead_; }
  // Puts every mode back, first moving the terminal's cursor to column 1 of the next row when
  // told so. Does nothing when the modes are not set.
  void Leave();
  // Whether leaving (here, or in a signal handler that cannot wait for the program) starts a
  // row of its own for the shell; not at first.
  void SetNewRowOnLeaving(bool new_row);

  // Writes all of `bytes` to the picture's terminal, going on after signals; nothing while the
  // terminal is given back (suspended, or ended). A terminal found gone (EIO) is noted as a
  // hang-up, and nothing more is sent to it.
  void Write(std::string_view bytes);

 private:
  void Send(std::string_view bytes);

  TerminalGuard(int modes_fd, bool raw, int picture_fd, const termios& saved,
                std::string picture_tty);

  int modes_fd_;  // the terminal whose termios the guard changes, -1 for none
  bool raw_;      // raw for the keys' terminal; only echo off for a picture-only terminal
  int picture_fd_;
  termios saved_;
  std::string picture_tty_;  // the picture terminal's name, for a signal handler's restore
  bool entered_ = false;
  bool new_row_on_leaving_ = false;
  std::size_t type_ahead_ = 0;
  bool gone_ = false;  // a write failed: nothing more reaches the terminal
};

}  // namespace zorvant
