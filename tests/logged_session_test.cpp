// `zorvant > run.txt` at a real terminal (tmux): the picture on the terminal, the transcript in
// the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A tmux server of this test's own, its socket in `dir`.
class Tmux {
 public:
  explicit Tmux(const std::string& dir) : socket_(dir + "/tmux") {}
  ~Tmux() { Kill(); }

  void Kill() const {
    if (Run("kill-server 2>/dev/null") != 0) {
      // already gone
    }
  }

  int Run(const std::string& arguments) const {
    return std::system(("tmux -S " + socket_ + " " + arguments).c_str());
  }

  std::string Capture() const {
    std::string screen;
    if (std::FILE* pane = popen(("tmux -S " + socket_ + " capture-pane -p").c_str(), "r")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pane)) > 0;) {
        screen.append(buffer, n);
      }
      pclose(pane);
    }
    return screen;
  }

  // Polls `done` for a while; false when it never held.
  template <typename Condition>
  static bool WaitFor(Condition done) {
    for (int i = 0; i < 300; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string socket_;
};

TEST(LoggedSession, PictureOnTheTerminalTranscriptInTheFile) {
  ASSERT_EQ(std::system("command -v tmux >/dev/null"), 0) << "tmux is needed (see the README)";
  const std::string dir = ::testing::TempDir() + "zorvant_logged_" + std::to_string(getpid());
  ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
  const std::string transcript = dir + "/run.txt";
  const std::string status = dir + "/status";

  Tmux tmux(dir);
  // The shell stays a while after the program so that the pane can still be read.
  const std::string command = std::string(ZORVANT_EXE) + " > " + transcript + "; echo $? > " +
                              status + ".new; mv " + status + ".new " + status + "; sleep 60";
  ASSERT_EQ(tmux.Run("new-session -d -x 80 -y 25 '" + command + "'"), 0);
  // Keys typed before the program takes the terminal might be lost: wait for the first prompt.
  ASSERT_TRUE(Tmux::WaitFor([&] {
    return tmux.Capture().find("4 FOR OTHER?") != std::string::npos;
  })) << tmux.Capture();
  for (const char* answer : {"2", "1", "0", "1", "1", "1", "100", "F", "Y", "N"}) {
    EXPECT_EQ(tmux.Run(std::string("send-keys ") + answer + " Enter"), 0);
  }
  ASSERT_TRUE(Tmux::WaitFor([&] { return access(status.c_str(), F_OK) == 0; })) << tmux.Capture();

  EXPECT_EQ(ReadFile(status), "0\n");
  const std::string golden = ReadFile(std::string(ZORVANT_TEST_DATA) + "/step_plot.txt");
  EXPECT_EQ(ReadFile(transcript), golden);

  // The terminal keeps the last picture, which is the transcript's final block of 25 rows.
  std::vector<std::string> shown = SplitLines(tmux.Capture());
  shown.resize(25);
  std::vector<std::string> last = SplitLines(golden);
  last.erase(last.begin(), last.end() - 25);
  EXPECT_EQ(shown, last);
  tmux.Kill();
  EXPECT_EQ(std::system(("rm -rf " + dir).c_str()), 0);
}

}  // namespace
