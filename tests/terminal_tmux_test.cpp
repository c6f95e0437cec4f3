// The built program on a real terminal: tmux, on a private socket, in a window of its own size.
// The picture the pane shows is compared with the screen model of the same keys run in-process.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/glyphs.h"
#include "session.h"

namespace zorvant {
namespace {

using namespace std::string_literals;

using Clock = std::chrono::steady_clock;
// This bounds each wait and is not a pause: Eventually returns as soon as its condition holds, so
// only a failing wait takes the full 20 seconds.
constexpr auto kSettleBound = std::chrono::seconds(20);
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Makes the shell take the text literally. A quote inside closes the string, adds an escaped quote
// and opens it again, so it's becomes 'it'\''s'. The result can be quoted again for a command that
// passes through two shells.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Runs a shell command and returns what it printed on standard output.
std::string Output(const std::string& command) {
  // The text stays empty when the pipe cannot be opened, and the command's exit status is dropped,
  // so a failed command looks like one that printed nothing.
  std::string text;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

// A file that cannot be opened gives an empty string, so tests wait for a file with HasFile before
// they rely on its content.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TmuxAvailable() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

// What the pane shows: its rows with trailing blanks removed, its cursor (1-based).
struct Pane {
  std::vector<std::string> rows;
  Cursor cursor;
  bool cursor_visible = false;
  // The row count takes part too, so a capture with one row more or less than expected is unequal
  // even if that row is blank.
  bool operator==(const Pane&) const = default;
};

std::string Describe(const Pane& pane) {
  std::string text;
  for (std::size_t i = 0; i < pane.rows.size(); ++i) {
    text += std::to_string(i + 1) + "|" + pane.rows[i] + "\n";
  }
  text += "cursor " + std::to_string(pane.cursor.row) + "," + std::to_string(pane.cursor.column) +
          (pane.cursor_visible ? " shown" : " hidden") + "\n";
  return text;
}

// The model's picture after the same keys: the session ends when its keys run out.
Pane ModelPicture(testing::Session& session) {
  // The run has to come first, since it fills the screen and moves the cursor that are read below.
  session.Run();
  Pane pane;
  for (int row = 1; row <= kRows; ++row) {
    std::string shown;
    for (int column = 1; column <= kColumns; ++column) {
      shown += GlyphUtf8(session.console.screen.At(row, column).code);
    }
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    // Capture trims the same way, which makes the rows comparable.
    shown.erase(shown.find_last_not_of(' ') + 1);
    pane.rows.push_back(shown);
  }
  const Cursor cursor = session.cursor();
  // Pane columns count from 1, so a model cursor at column 0 has no place there; it is expected at
  // the last column of row kScrollRows.
  pane.cursor = cursor.column == 0 ? Cursor{kScrollRows, kColumns} : cursor;
  pane.cursor_visible = true;  // the program waits for a key in the line editor
  return pane;
}

Pane ModelPicture(std::string_view keys) {
  testing::Session session(keys);
  return ModelPicture(session);
}

// One tmux server on a socket of its own, with one session running a script in `dir`.
class TmuxSession {
 public:
  // The script must be complete before new-session, which starts running it at once. The temporary
  // stream closes at the end of its own statement and so has written everything by then.
  TmuxSession(int columns, int rows, const std::string& script, const std::string& shell = "sh") {
    static std::atomic<int> counter{0};
    char pattern[] = "/tmp/zorvant-tmux-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array.
    dir_ = mkdtemp(pattern);
    // The process id separates test programs running at the same time, the counter separates
    // sessions within one.
    socket_ = "zorvant-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    std::ofstream(dir_ + "/run.sh") << "cd " << Quoted(dir_) << "\n" << script;
    // Two levels of quoting: the inner one protects the path from the shell tmux starts, the outer
    // one carries the whole command through the shell of popen as one argument.
    Tmux("new-session -d -s zorvant -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
         " " + Quoted(shell + " " + Quoted(dir_ + "/run.sh")));
  }
  ~TmuxSession() {
    // The server goes first: its socket lies in the directory removed next, and without it the
    // server could no longer be reached and the script's long sleep would go on.
    Tmux("kill-server");
    std::system(("rm -rf " + Quoted(dir_)).c_str());
  }

  std::string Tmux(const std::string& arguments) const {
    // TMUX_TMPDIR keeps the socket inside the test's own directory.
    return Output("env -u TMUX TMUX_TMPDIR=" + Quoted(dir_) + " tmux -L " + socket_ +
                  " -f /dev/null " + arguments + " 2>/dev/null");
  }

  // The keys enter the command unquoted, so several names can be given at once, and a name with a
  // special character needs its own quotes.
  void SendKeys(const std::string& keys) const { Tmux("send-keys -t zorvant " + keys); }
  // With -l tmux sends the characters themselves, so "Up" would be typed as two letters and not as
  // the arrow.
  void Type(const std::string& text) const { SendKeys("-l " + Quoted(text)); }

  // Rows and cursor come from two tmux calls, so the program may draw between them. A mixed
  // picture does no harm where the caller polls until everything matches.
  Pane Capture() const {
    Pane pane;
    std::istringstream rows(Tmux("capture-pane -p -t zorvant"));
    for (std::string row; std::getline(rows, row);) {
      row.erase(row.find_last_not_of(' ') + 1);
      pane.rows.push_back(row);
    }
    std::istringstream cursor(
        Tmux("display-message -p -t zorvant "
             "'#{cursor_x} #{cursor_y} #{cursor_flag}'"));
    // If tmux answers nothing, these values lead to a hidden cursor at 0,0, which equals no
    // expected picture.
    int x = -1;
    int y = -1;
    int flag = 0;
    cursor >> x >> y >> flag;
    // tmux gives the column first and counts from 0: "4 2 1" becomes row 3, column 5, shown.
    pane.cursor = {y + 1, x + 1};
    pane.cursor_visible = flag == 1;
    return pane;
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string File(const std::string& name) const { return ReadFile(Path(name)); }
  bool HasFile(const std::string& name) const {
    struct stat info;
    return stat((dir_ + "/" + name).c_str(), &info) == 0;
  }
  std::string PaneTty() const {
    std::string tty = Tmux("display-message -p -t zorvant '#{pane_tty}'");
    tty.erase(tty.find_last_not_of("\n") + 1);
    return tty;
  }

 private:
  std::string dir_;
  std::string socket_;
};

// Polls until `done` holds, with a bound.
bool Eventually(const std::function<bool()>& done) {
  const Clock::time_point deadline = Clock::now() + kSettleBound;
  while (Clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(kPollInterval);
  }
  // One more look after the deadline, since the condition may have come true during the last
  // sleep.
  return done();
}

// Waits for the pane to show `expected`; on a timeout the last capture is in the failure.
void ExpectPaneShows(const TmuxSession& tmux, const Pane& expected, const std::string& when) {
  // Kept outside the lambda so that the failure message shows the capture that was compared last.
  Pane last;
  const bool shown = Eventually([&] {
    last = tmux.Capture();
    return last == expected;
  });
  EXPECT_TRUE(shown) << when << "\nexpected:\n"
                     << Describe(expected) << "pane:\n"
                     << Describe(last);
}

// The program between two `stty -g`, its status written last; the pane then stays as it is.
std::string ProgramScript(const std::string& redirection = "") {
  // The trap runs a no-op instead of ignoring the signals: the script survives Ctrl-C, while its
  // children get the default action back. The exec keeps the process id just written to pid. The
  // final rename makes status appear complete, and after is already written by then.
  return "trap : INT QUIT\n"
         "stty -g > before\n"
         "sh -c 'echo $$ > pid; exec \"$0\"' " +
         Quoted(ZORVANT_EXE) + redirection +
         "\n"
         "echo $? > status.new\n"
         "stty -g > after\n"
         "mv status.new status\n"
         "exec sleep 600\n";
}

// The same under a shell with job control: Ctrl-Z stops the program, and the shell continues it
// in the foreground once the test says "go".
std::string JobControlScript() {
  // With set -m the program gets a process group of its own, so Ctrl-Z stops it and not the
  // script. Status 148 is 128 + 20, the stop signal from the keyboard on Linux. The output of fg
  // is discarded because it would print the command's name into the pane.
  return "trap : INT QUIT\n"
         "stty -g > before\n"
         "set -m\n"
         "sh -c 'echo $$ > pid; exec \"$0\"' " +
         Quoted(ZORVANT_EXE) +
         "\n"
         "status=$?\n"
         "if [ $status -eq 148 ]; then\n"
         "  echo > stopped\n"
         "  while [ ! -e go ]; do sleep 0.01; done\n"
         "  fg > /dev/null\n"
         "  status=$?\n"
         "fi\n"
         "echo $status > status.new\n"
         "stty -g > after\n"
         "mv status.new status\n"
         "exec sleep 600\n";
}

class RealTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(RealTerminal, FirstPromptShowsTheModelPicture) {
  TmuxSession tmux(kColumns, kRows, ProgramScript());
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
}

TEST_F(RealTerminal, TypingWithBackspaceLeftAndEscShowsTheModelPicture) {
  TmuxSession tmux(kColumns, kRows, ProgramScript());
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");

  // Each expected picture replays all keys from the start in a new model. Backspace and Left both
  // reach the model as \b.
  tmux.Type("12");
  tmux.SendKeys("BSpace");
  tmux.Type("34");
  tmux.SendKeys("Left");
  ExpectPaneShows(tmux, ModelPicture("12\b34\b"), "after Backspace and Left");

  // The Esc counts once 100 ms have passed with nothing after it; the picture shows when.
  tmux.SendKeys("Escape");
  ExpectPaneShows(tmux, ModelPicture("12\b34\b\x1b"), "after Esc");

  // These keys wait for the Esc picture above; sent sooner, they could arrive within the 100 ms
  // and be read together with the Esc.
  tmux.Type("45");
  tmux.SendKeys("Up");
  tmux.Type("6");
  // The s suffix keeps the length, so the NUL does not end the keys. The literal is split because
  // \x1b45 and \06 would each be read as a single escape.
  ExpectPaneShows(tmux,
                  ModelPicture("12\b34\b\x1b"
                               "45\0"
                               "6"s),
                  "after an arrow adds a NUL");

  tmux.SendKeys("Escape");
  ExpectPaneShows(tmux,
                  ModelPicture("12\b34\b\x1b"
                               "45\0"
                               "6\x1b"s),
                  "after a second Esc");
  tmux.Type("2");
  tmux.SendKeys("Enter");
  ExpectPaneShows(tmux,
                  ModelPicture("12\b34\b\x1b"
                               "45?6\x1b"
                               "2\r"),
                  "at the next question");
}

struct EndingCase {
  const char* name;
  const char* keys;  // tmux key names
  const char* status;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes.
void PrintTo(const EndingCase& c, std::ostream* os) {
  *os << c.name;
}

class RealTerminalEnding : public RealTerminal, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RealTerminalEnding, EndsWithItsStatusTheScreenKeptAndTheTerminalRestored) {
  TmuxSession tmux(kColumns, kRows, ProgramScript());
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  tmux.Type("7");
  // Used again after the end: the program must leave the picture and cursor as they were when it
  // is stopped by a signal.
  const Pane typed = ModelPicture("7");
  ExpectPaneShows(tmux, typed, "after typing");

  tmux.SendKeys(GetParam().keys);
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), std::string(GetParam().status) + "\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before"));
  ExpectPaneShows(tmux, typed, "after the end");
}

INSTANTIATE_TEST_SUITE_P(Signals, RealTerminalEnding,
                         ::testing::Values(EndingCase{"CtrlC", "C-c", "130"},
                                           EndingCase{"CtrlBackslash", "'C-\\'", "131"}),
                         [](const auto& info) { return std::string(info.param.name); });

// `zorvant > file`: the transcript goes to the file, the picture to the keys' terminal.
TEST_F(RealTerminal, PictureOnTheKeysTerminalWhenOutputIsRedirected) {
  TmuxSession tmux(kColumns, kRows, ProgramScript(" > transcript"));
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  tmux.Type("3");
  tmux.SendKeys("BSpace");
  tmux.Type("2");
  ExpectPaneShows(tmux, ModelPicture("3\b2"), "after typing");
  tmux.SendKeys("C-c");
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), "130\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before"));
  EXPECT_NE(tmux.File("transcript").find("VERSION 1.0"), std::string::npos);
  ExpectPaneShows(tmux, ModelPicture("3\b2"), "after the end");
}

TEST_F(RealTerminal, TerminateSignalEndsWith143) {
  TmuxSession tmux(kColumns, kRows, ProgramScript());
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  // The file is complete here, since it is written before the exec and the prompt has already been
  // seen.
  const std::string pid = tmux.File("pid");
  ASSERT_FALSE(pid.empty());
  std::system(("kill -TERM " + pid).c_str());
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), "143\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before"));
}

TEST_F(RealTerminal, SuspendRestoresTheTerminalAndResumeRedraws) {
  TmuxSession tmux(kColumns, kRows, JobControlScript(), "bash");
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  tmux.Type("5");
  ExpectPaneShows(tmux, ModelPicture("5"), "after typing");
  const std::string tty = tmux.PaneTty();
  ASSERT_FALSE(tty.empty());
  // stty works on its standard input, so this reads the pane's modes from outside while the
  // program holds the terminal.
  const std::string modes = "stty -g < " + Quoted(tty);
  const std::string before = tmux.File("before");
  // Without this check, finding the old modes after Ctrl-Z would prove nothing.
  ASSERT_NE(Output(modes), before) << "raw mode was not on";

  tmux.SendKeys("C-z");
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("stopped"); })) << "the program did not stop";
  EXPECT_EQ(Output(modes), before) << "the terminal modes were not restored while stopped";
  // Something else writes on the terminal while the program is stopped.
  std::system(("printf 'SCRIBBLED WHILE STOPPED\\n' > " + Quoted(tty)).c_str());

  // Only the existence of the file matters; the script looks for it every 10 ms and then runs fg.
  std::ofstream(tmux.Path("go")).put('\n');
  EXPECT_TRUE(Eventually([&] { return Output(modes) != before; })) << "raw mode not taken back";
  // The scribbled line is not in the expected picture, so this passes only if the program paints
  // over it.
  ExpectPaneShows(tmux, ModelPicture("5"), "after resume");
  tmux.Type("6");
  ExpectPaneShows(tmux, ModelPicture("56"), "typing after resume");
  tmux.SendKeys("C-c");
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), "130\n");
  EXPECT_EQ(tmux.File("after"), before);
}

TEST_F(RealTerminal, WindowSizeChangeRedraws) {
  TmuxSession tmux(kColumns, kRows, ProgramScript());
  ExpectPaneShows(tmux, ModelPicture(""), "at the first prompt");
  const std::string tty = tmux.PaneTty();
  // The escape sequence moves the cursor to row 5, column 5 before writing. The window keeps its
  // size; the signal alone has to bring back both the picture and the cursor.
  std::system(("printf '\\033[5;5HSCRIBBLED' > " + Quoted(tty)).c_str());
  std::system(("kill -WINCH " + tmux.File("pid")).c_str());
  ExpectPaneShows(tmux, ModelPicture(""), "after a size change");
}

TEST_F(RealTerminal, TooSmallTerminalIsRefusedAndLeftUntouched) {
  TmuxSession tmux(70, 20, ProgramScript());
  ASSERT_TRUE(Eventually([&] { return tmux.HasFile("status"); })) << "the program did not end";
  EXPECT_EQ(tmux.File("status"), "1\n");
  EXPECT_EQ(tmux.File("after"), tmux.File("before"));
  Pane expected;
  expected.rows.assign(20, "");
  // The message has 60 characters and fits in one row of 70, so the cursor ends at the start of
  // row 2.
  expected.rows[0] = "zorvant: the terminal must be at least 80 columns by 25 rows";
  expected.cursor = {2, 1};
  expected.cursor_visible = true;
  ExpectPaneShows(tmux, expected, "after the refusal");
}

}  // namespace
}  // namespace zorvant
