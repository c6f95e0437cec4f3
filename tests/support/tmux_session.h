// Drives the built program on a real terminal: tmux on a private socket, in a window of a given
// size, and compares what the pane shows with the screen model of the same keys run in-process.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "session.h"

namespace zorvant::testing {

using Clock = std::chrono::steady_clock;
inline constexpr auto kSettleBound = std::chrono::seconds(20);
inline constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Runs a shell command and returns what it printed on standard output.
std::string Output(const std::string& command);

bool TmuxAvailable();

// Where a pane's cursor stands, 1-based; the pane may be larger than the screen.
struct PaneCursor {
  int row = 1;
  int column = 1;
  bool operator==(const PaneCursor&) const = default;
};

// What the pane shows: its rows with trailing blanks removed, and its cursor.
struct Pane {
  std::vector<std::string> rows;
  PaneCursor cursor;
  bool cursor_visible = false;
  bool operator==(const Pane&) const = default;
};

std::string Describe(const Pane& pane);

// The model's picture after the same keys: the session is left waiting where they run out, as
// the program on a terminal, whose keys never end, is.
Pane ModelPicture(Session& session);
Pane ModelPicture(std::string_view keys);

// The pane once the program has ended: the cursor on column 1 of a row of its own for the
// shell, which is the next row (scrolling on the last) unless it stood on column 1 of an empty
// row already.
Pane AtExit(Pane pane);

// `line` written where the cursor stands, the cursor after it.
Pane WithLineAtCursor(Pane pane, const std::string& line);

// One tmux server on a socket of its own, with one session running a script in `dir`.
class TmuxSession {
 public:
  TmuxSession(int columns, int rows, const std::string& script, const std::string& shell = "sh");
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  std::string Tmux(const std::string& arguments) const;

  void SendKeys(const std::string& keys) const { Tmux("send-keys -t zorvant " + keys); }
  void Type(const std::string& text) const;

  Pane Capture() const;

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string File(const std::string& name) const;
  bool HasFile(const std::string& name) const;
  // Whether the pane's terminal wraps at its last column (autowrap, DECAWM).
  bool Autowrap() const { return Tmux("display-message -p -t zorvant '#{wrap_flag}'") == "1\n"; }
  std::string PaneTty() const;

 private:
  std::string dir_;
  std::string socket_;
};

// Polls until `done` holds, with a bound.
bool Eventually(const std::function<bool()>& done);

// Waits for the pane to show `expected`; on a timeout the last capture is in the failure.
void ExpectPaneShows(const TmuxSession& tmux, const Pane& expected, const std::string& when);

// Once the test writes "go", the script's shell prints line1 .. line30: on a terminal whose rows
// all scroll, lines 7 to 30 stand on rows 1 to 24 and the cursor on an empty row 25.
void ExpectShellLinesScrollTheWholePane(const TmuxSession& tmux);

}  // namespace zorvant::testing
