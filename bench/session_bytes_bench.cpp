// The bytes of whole sessions of the worked step system 1/(s+1), each answer typed in one burst
// and followed by Enter:
//   bytes           the built program on an 80 x 25 pseudo-terminal from start to exit: all that
//                   the terminal receives (the terminal's own output processing included);
//   renderer_bytes  what the renderer sends for the same keys in-process;
//   greedy_estimate a greedy estimate from the same frames: a clear as ESC [ 2 J, each scroll as
//                   one line feed, each changed cell as its glyph, and the cheapest move (an
//                   address, a relative move, a carriage return and line feed, or rewriting the
//                   cells between) before every run of changed cells and the final cursor;
//   ncurses_6_4, estimate  the figures measured before the renderer's rework: ncurses 6.4
//                   replaying the same screens, and the greedy estimate of the same sessions.
// The times are the cost of a whole session on the pseudo-terminal, waits included.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "codec/escape_sequences.h"
#include "codec/terminal_renderer.h"
#include "console/console.h"
#include "dialogue/driver.h"
#include "screen/glyphs.h"
#include "session.h"

namespace zorvant {
namespace {

using testing::ScriptedKeys;

std::size_t Digits(int n) {
  return std::to_string(n).size();
}

std::size_t MoveBytes(int from_row, int from_column, int row, int column) {
  if (from_row == row && from_column == column) return 0;
  std::size_t best = 4 + Digits(row) + Digits(column);      // ESC [ r ; c H
  if (column == 1) best = std::min(best, 3 + Digits(row));  // ESC [ r H
  if (row == from_row) {
    const int gap = column - from_column;
    if (gap > 0) best = std::min({best, 3 + Digits(gap), static_cast<std::size_t>(gap)});
    if (gap < 0) best = std::min(best, 3 + Digits(-gap));
    if (column == 1) best = 1;  // CR
  }
  if (column == from_column) best = std::min(best, 3 + Digits(std::abs(row - from_row)));
  if (column == 1 && row == from_row + 1 && from_row < kScrollRows)
    best = std::min<std::size_t>(best, 2);
  return best;
}

// Follows the same frames as the renderer and adds up the least they could cost.
class LowerBound : public Display {
 public:
  void BeforeScroll(const Screen& /*screen*/) override { ++scrolls_; }
  void BeforeClear(const Screen& /*screen*/) override {
    clear_ = true;
    scrolls_ = 0;
  }
  void Show(const Screen& screen, bool /*cursor_visible*/) override { Frame(screen); }
  void Finish(const Screen& screen) override { Frame(screen); }
  std::size_t bytes() const { return bytes_; }

 private:
  void Frame(const Screen& screen) {
    if (clear_) {
      bytes_ += 4;
      shown_.fill(' ');
      clear_ = false;
    }
    const int scrolls = std::min(scrolls_, kScrollRows);
    bytes_ += static_cast<std::size_t>(scrolls);
    for (int i = 0; i < scrolls; ++i) {
      std::copy(shown_.begin() + kColumns, shown_.begin() + kScrollRows * kColumns, shown_.begin());
      std::fill(shown_.begin() + (kScrollRows - 1) * kColumns,
                shown_.begin() + kScrollRows * kColumns, ' ');
    }
    scrolls_ = 0;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        uint8_t& shown = shown_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
        const uint8_t code = screen.At(Row{row}, Column{column}).code;
        if (GlyphUtf8(shown) == GlyphUtf8(code)) continue;
        bytes_ += MoveBytes(at_row_, at_column_, row, column);
        bytes_ += GlyphUtf8(code).size();
        shown = code;
        at_row_ = row;
        at_column_ = column + 1;
      }
    }
    // A pending wrap stands on column 80 of row 24, as the terminal's cursor does.
    const Cursor cursor = screen.cursor();
    bytes_ += MoveBytes(at_row_, at_column_, cursor.row.number(), cursor.column.number());
    at_row_ = cursor.row.number();
    at_column_ = cursor.column.number();
  }

  std::array<uint8_t, kRows * kColumns> shown_{};
  bool clear_ = true;
  int scrolls_ = 0;
  int at_row_ = 0;
  int at_column_ = 0;
  std::size_t bytes_ = 0;
};

const std::string kStepProblem = "2\r1\r0\r1\r1\r1\r";
const std::string kSixPauses = "\r\r\r\r\r\r";

// The program on a pseudo-terminal of 80 x 25: once it has shown its first prompt (keys typed
// earlier would meet the terminal's cooked modes) all the keys are typed, then everything it
// sends is read until it has gone. Returns the bytes received, or 0 when it could not run.
std::size_t PtySessionBytes(const std::string& keys) {
  winsize size = {};
  size.ws_row = kRows;
  size.ws_col = kColumns;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return 0;
  if (pid == 0) {
    setenv("TERM", "xterm", 1);
    execl(ZORVANT_EXE, ZORVANT_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string received;
  bool typed = false;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EIO: the program has closed its terminal
    received.append(buffer, static_cast<std::size_t>(got));
    if (!typed && received.find(escape::kShowCursor) != std::string::npos) {
      typed = write(master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    }
  }
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  return typed ? received.size() : 0;
}

struct Figures {
  double ncurses;
  double estimate;
};

void Session(benchmark::State& state, const std::string& keys, Figures before) {
  std::size_t received = 0;
  for (auto _ : state) {
    static_cast<void>(_);  // the loop variable is only the library's counter
    received = PtySessionBytes(keys);
  }
  if (received == 0) {
    state.SkipWithError("the program could not be run on a pseudo-terminal");
    return;
  }
  Console console;
  ProgramState program;
  ScriptedKeys script(keys);
  std::size_t sent = 0;
  TerminalRenderer renderer([&sent](std::string_view out) { sent += out.size(); });
  LowerBound lower;
  console.keys = &script;
  console.Attach(renderer);
  console.Attach(lower);
  RunProgram(console, program);

  state.counters["bytes"] = static_cast<double>(received);
  state.counters["renderer_bytes"] = static_cast<double>(sent);
  state.counters["greedy_estimate"] = static_cast<double>(lower.bytes());
  state.counters["ncurses_6_4"] = before.ncurses;
  state.counters["estimate"] = before.estimate;
  state.counters["vs_ncurses"] = static_cast<double>(received) / before.ncurses;
  state.counters["vs_estimate"] = static_cast<double>(received) / before.estimate;
}

void BM_StepTable100Fast(benchmark::State& state) {
  Session(state, kStepProblem + "100\rF\rN\rN\r" + kSixPauses + "N\r", {4117, 3235});
}
BENCHMARK(BM_StepTable100Fast)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StepPlot100Fast(benchmark::State& state) {
  Session(state, kStepProblem + "100\rF\rY\rN\r", {1447, 1388});
}
BENCHMARK(BM_StepPlot100Fast)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StepTable10Accurate(benchmark::State& state) {
  Session(state, kStepProblem + "10\rA\rN\rN\r" + kSixPauses + "N\r", {6810, 5456});
}
BENCHMARK(BM_StepTable10Accurate)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zorvant
