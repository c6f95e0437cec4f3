/*
 * Runs a shell script in a private tmux server and compares its pane with a picture worked out
 * in-process from the same keys. A TmuxSession owns a folder holding a pipe, the script and the
 * files the script leaves, which File and HasFile look up. A script from ScriptFor stops at
 * certain points to read a line from the pipe, and GoOn supplies one line for one such wait.
 * ModelPicture, AtExit and WithLineAtCursor build the expected Pane; ExpectPaneShows captures the
 * real one until the two are equal or time runs out.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "built_program.h"
#include "owned_processes.h"
#include "screen/glyphs.h"

namespace zorvant::testing {

// A command that cannot be started gives the same empty text as one that prints nothing, and the
// exit status is dropped.
std::string Output(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

bool TmuxAvailable() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

std::string Describe(const Pane& pane) {
  std::string text;
  for (std::size_t i = 0; i < pane.rows.size(); ++i) {
    text += std::to_string(i + 1) + "|" + pane.rows[i] + "\n";
  }
  text += "cursor " + std::to_string(pane.cursor.row) + "," + std::to_string(pane.cursor.column) +
          (pane.cursor_visible ? " shown" : " hidden") + "\n";
  return text;
}

Pane ModelPicture(Session& session) {
  session.keys.WaitAtTheEnd();
  try {
    session.Run();
  } catch (const ScriptedKeys::Waiting&) {
    // Left waiting for a key, as the program on the terminal is.
  }
  Pane pane;
  for (Row row{1}; row <= kBottomRow; ++row) {
    std::string shown;
    for (const Cell& cell : session.console.screen.cells().RowCells(row)) {
      shown += GlyphUtf8(cell.code);
    }
    // On a row of blanks alone the search gives npos, and npos + 1 is 0, so the whole row is
    // erased.
    shown.erase(shown.find_last_not_of(' ') + 1);
    pane.rows.push_back(shown);
  }
  // A pending wrap stands on column 80 of row 24, where the terminal's cursor stays.
  const Cursor cursor = session.cursor();
  pane.cursor = {cursor.row.number(), cursor.column.number()};
  pane.cursor_visible = true;  // the program waits for a key in the line editor
  return pane;
}

Pane ModelPicture(std::string_view keys) {
  Session session(keys);
  return ModelPicture(session);
}

Pane AtExit(Pane pane) {
  const std::size_t row = static_cast<std::size_t>(pane.cursor.row);
  if (pane.cursor.column == 1 && pane.rows[row - 1].empty()) return pane;
  // On the last row the pane scrolls: the top row goes, an empty one comes in below and the
  // cursor's row number stays. From row 5 of 25 the cursor just moves to row 6.
  if (row == pane.rows.size()) {
    pane.rows.erase(pane.rows.begin());
    pane.rows.emplace_back();
  } else {
    ++pane.cursor.row;
  }
  pane.cursor.column = 1;
  return pane;
}

Pane WithLineAtCursor(Pane pane, const std::string& line) {
  // The cursor's whole row is replaced, and the column counts bytes, so `line` is to be ASCII:
  // "abc" leaves the cursor on column 4.
  pane.rows[static_cast<std::size_t>(pane.cursor.row - 1)] = line;
  pane.cursor.column = static_cast<int>(line.size()) + 1;
  return pane;
}

std::string ProgramCommand(const std::string& after, const char* program) {
  // `exec` keeps the process id, so the number in `pid` is that of the program itself. The
  // program's path arrives as `$0` and the arguments as `$@`, which spares them a second level of
  // quoting.
  return "sh -c 'echo $$ > pid; exec \"$0\" \"$@\"' " +
         Quoted(program != nullptr ? program : kProgram) + after;
}

std::string ScriptFor(const PaneScript& script) {
  // `read` takes one line of the lifeline, or fails at its end: the test is gone.
  const std::string wait = "read -r _ < lifeline || exit\n";
  // `trap :` catches the signals instead of ignoring them: a caught signal returns to its default
  // in the program started, while an ignored one would stay ignored there.
  std::string text = "ulimit -c 0\ntrap : INT QUIT HUP\nstty -g > before\n";
  if (script.job_control) text += "set -m\n";
  text += script.program + "\n";
  // `fg` stands as a command of its own: inside an `if` or a list, bash reports a job that is
  // continued and then dies by SIGINT as stopped.
  if (script.stops) text += "echo > stopped\n" + wait + script.after_stop + "\n";
  // `$?` is read before another command can change it. The rename comes last, so once `status`
  // exists it is complete and `after` is already written.
  text += "echo $? > status.new\nstty -g > after\nmv status.new status\n";
  if (script.shell_lines) {
    text += wait + "i=1; while [ $i -le 30 ]; do echo line$i; i=$((i+1)); done\n";
  }
  // Further lines on the pipe are swallowed here, and the loop ends when the pipe does.
  return text + "while read -r _ < lifeline; do :; done\n";
}

TmuxSession::TmuxSession(int columns, int rows, const std::string& script, const std::string& shell)
    : mark_(NewMark()) {
  static std::atomic<int> counter{0};
  char pattern[] = "/tmp/zorvant-tmux-XXXXXX";
  dir_ = mkdtemp(pattern);
  // The process id and the counter together give each session a socket name of its own, across
  // test processes and within one.
  socket_ = "zorvant-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  // Opened for reading too, so that the open does not wait for a reader.
  if (mkfifo(Path("lifeline").c_str(), 0600) != 0 ||
      (lifeline_ = open(Path("lifeline").c_str(), O_RDWR | O_CLOEXEC)) < 0) {
    ADD_FAILURE() << "no lifeline in " << dir_;
  }
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before tmux starts it. The `cd` makes the script's relative file names land in the session's
  // folder.
  std::ofstream(Path("run.sh")) << "cd " << Quoted(dir_) << "\n" << script;
  // Quoted twice because two shells read it: the one that runs the tmux command, then the one tmux
  // starts for the window.
  Tmux("new-session -d -s zorvant -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
       " " + Quoted(shell + " " + Quoted(Path("run.sh"))));
}

TmuxSession::~TmuxSession() {
  // Closing comes first, so that a script waiting on the pipe sees its end. The folder goes last,
  // since `kill-server` still needs the socket inside it.
  if (lifeline_ >= 0) close(lifeline_);
  Tmux("kill-server");
  EndMarked(mark_);
  std::system(("rm -rf " + Quoted(dir_)).c_str());
}

// Errors are discarded, so a failed command shows only as empty output. The empty configuration
// file keeps a user's own tmux settings out of the tests.
std::string TmuxSession::Tmux(const std::string& arguments) const {
  // TMUX_TMPDIR keeps the socket inside the test's own directory; the server started by the
  // first command carries the session's mark, and so does every process of its panes.
  return Output("env -u TMUX TMUX_TMPDIR=" + Quoted(dir_) + " " + MarkSetting(mark_) + " tmux -L " +
                socket_ + " -f /dev/null " + arguments + " 2>/dev/null");
}

void TmuxSession::GoOn() const {
  if (write(lifeline_, "\n", 1) != 1) ADD_FAILURE() << "the script cannot be told to go on";
}

void TmuxSession::Type(const std::string& text) const {
  // With `-l` tmux sends the text as it stands: "Enter" is five letters, not the key.
  SendKeys("-l " + Quoted(text));
}

// The rows and the cursor come from two separate commands, so a capture taken while the program is
// writing can mix two moments; callers poll until the picture fits.
Pane TmuxSession::Capture() const {
  Pane pane;
  std::istringstream rows(Tmux("capture-pane -p -t zorvant"));
  for (std::string row; std::getline(rows, row);) {
    row.erase(row.find_last_not_of(' ') + 1);
    pane.rows.push_back(row);
  }
  std::istringstream cursor(
      Tmux("display-message -p -t zorvant "
           "'#{cursor_x} #{cursor_y} #{cursor_flag}'"));
  // tmux counts from 0. If it answers nothing, the -1s remain and the cursor becomes 0,0, a place
  // no 1-based picture has.
  int x = -1;
  int y = -1;
  int flag = 0;
  cursor >> x >> y >> flag;
  pane.cursor = {y + 1, x + 1};
  pane.cursor_visible = flag == 1;
  return pane;
}

std::string TmuxSession::File(const std::string& name) const {
  return ReadFile(Path(name));
}

bool TmuxSession::HasFile(const std::string& name) const {
  struct stat info;
  return stat(Path(name).c_str(), &info) == 0;
}

std::string TmuxSession::PaneTty() const {
  std::string tty = Tmux("display-message -p -t zorvant '#{pane_tty}'");
  tty.erase(tty.find_last_not_of("\n") + 1);
  return tty;
}

bool Eventually(const std::function<bool()>& done) {
  const Clock::time_point deadline = Clock::now() + kSettleBound;
  while (Clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(kPollInterval);
  }
  // One last look after the deadline, for a condition that came true during the final sleep.
  return done();
}

void ExpectPaneShows(const TmuxSession& tmux, const Pane& expected, const std::string& when) {
  Pane last;
  const bool shown = Eventually([&] {
    last = tmux.Capture();
    return last == expected;
  });
  EXPECT_TRUE(shown) << when << "\nexpected:\n"
                     << Describe(expected) << "pane:\n"
                     << Describe(last);
}

void ExpectShellLinesScrollTheWholePane(const TmuxSession& tmux) {
  tmux.GoOn();
  Pane last;
  const bool scrolled = Eventually([&] {
    last = tmux.Capture();
    // Of 30 lines on 25 rows, the last row is left empty for the cursor, so 24 lines remain, 7 to
    // 30. Rows held still by a scrolling region would keep line7 from reaching the top. The size
    // is tested first, before the rows are indexed.
    return last.rows.size() == static_cast<std::size_t>(kRows) && last.rows[0] == "line7" &&
           last.rows[23] == "line30" && last.rows[24].empty();
  });
  EXPECT_TRUE(scrolled) << "the shell's lines did not scroll the whole terminal:\n"
                        << Describe(last);
}

}  // namespace zorvant::testing
