// Drives the built program on a real terminal: tmux on a private socket, in a window of a given
// size, and compares what the pane shows with the screen model of the same keys run in-process.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen.h"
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

// The command line that runs the program (or `program`, a build of it) with `after` (arguments,
// then redirections), writing its process id into the file `pid` first.
std::string ProgramCommand(const std::string& after = "", const char* program = nullptr);

// A script for a pane: `program` (any shell command) between two `stty -g`, into the files
// `before` and `after`, its exit status written last, into `status`; then the pane stays as it is
// until the test ends. The shell itself ignores SIGINT, SIGQUIT and SIGHUP; no core is dumped.
struct PaneScript {
  std::string program = ProgramCommand();
  bool job_control = false;  // the program runs as a job of its own (set -m)
  // The program stops once: the file `stopped` appears, and when the test says to go on the
  // shell runs `after_stop`, which continues it in the foreground unless told otherwise.
  bool stops = false;
  std::string after_stop = "fg > /dev/null";
  // Once the program has ended and the test says to go on, the shell prints line1 .. line30.
  bool shell_lines = false;
};
std::string ScriptFor(const PaneScript& script);

// One tmux server on a socket of its own, with one session running a script in a folder of its
// own. The script waits for the test on the pipe `lifeline` in that folder: a line tells it to go
// on, the end (the test gone) to end. Every process of the session carries a mark of its own,
// and all end with the session, or with the test however it ends.
class TmuxSession {
 public:
  TmuxSession(int columns, int rows, const std::string& script, const std::string& shell = "sh");
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  std::string Tmux(const std::string& arguments) const;

  void SendKeys(const std::string& keys) const { Tmux("send-keys -t zorvant " + keys); }
  void Type(const std::string& text) const;
  // Tells the script to go on from where it waits.
  void GoOn() const;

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
  std::string mark_;
  int lifeline_ = -1;  // held open for writing: the script sees the end once it closes
};

// Polls until `done` holds, with a bound.
bool Eventually(const std::function<bool()>& done);

// Waits for the pane to show `expected`; on a timeout the last capture is in the failure.
void ExpectPaneShows(const TmuxSession& tmux, const Pane& expected, const std::string& when);

// Tells a script of `shell_lines` to go on: on a terminal whose rows all scroll, lines 7 to 30
// stand on rows 1 to 24 and the cursor on an empty row 25.
void ExpectShellLinesScrollTheWholePane(const TmuxSession& tmux);

}  // namespace zorvant::testing
