// A byte anchor: ncurses draws the same sessions' screens for an xterm of 80 x 25, each frame
// copied cell by cell into its window (a scroll of the model also scrolls the window, so that
// ncurses may scroll the terminal too), with the cursor shown and hidden as the renderer does.
// The counter is all it sends from its first frame to the last, setup and teardown left out,
// beside what the renderer sends for the same frames. The times are a whole session's.
#include <benchmark/benchmark.h>
#include <ncursesw/curses.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "codec/terminal_renderer.h"
#include "console/console.h"
#include "dialogue/driver.h"
#include "screen/glyphs.h"
#include "session.h"

namespace zorvant {
namespace {

using testing::ScriptedKeys;

// ncurses on a file standing for the terminal; the size of the file is what it sent.
class CursesReplay : public Display {
 public:
  CursesReplay() : out_(std::tmpfile()), in_(std::fopen("/dev/null", "r")) {
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    use_env(TRUE);
    terminal_ = newterm("xterm", out_, in_);
    scrollok(stdscr, TRUE);
    wsetscrreg(stdscr, 0, kScrollRows - 1);
    std::fflush(out_);
    start_ = Sent();
  }
  ~CursesReplay() override {
    endwin();
    delscreen(terminal_);
    std::fclose(out_);
    std::fclose(in_);
  }
  CursesReplay(const CursesReplay&) = delete;
  CursesReplay& operator=(const CursesReplay&) = delete;

  void BeforeScroll(const Screen& /*screen*/) override { wscrl(stdscr, 1); }
  void BeforeClear(const Screen& /*screen*/) override {
    werase(stdscr);
    clearok(stdscr, TRUE);
  }
  void Show(const Screen& screen, bool cursor_visible) override {
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const std::string_view glyph = GlyphUtf8(screen.At(Row{row}, Column{column}).code);
        mvwaddnstr(stdscr, row - 1, column - 1, glyph.data(), static_cast<int>(glyph.size()));
      }
    }
    // A pending wrap stands on column 80 of row 24, as the terminal's cursor does.
    const Cursor cursor = screen.cursor();
    wmove(stdscr, cursor.row.number() - 1, cursor.column.number() - 1);
    curs_set(cursor_visible ? 1 : 0);
    wrefresh(stdscr);
  }
  void Finish(const Screen& screen) override {
    Show(screen, true);
    std::fflush(out_);
    bytes_ = Sent() - start_;
  }
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t Sent() const {
    struct stat info = {};
    fstat(fileno(out_), &info);
    return static_cast<std::size_t>(info.st_size);
  }

  std::FILE* out_;
  std::FILE* in_;
  SCREEN* terminal_ = nullptr;
  std::size_t start_ = 0;
  std::size_t bytes_ = 0;
};

const std::string kStepProblem = "2\r1\r0\r1\r1\r1\r";
const std::string kSixPauses = "\r\r\r\r\r\r";

void Replay(benchmark::State& state, const std::string& keys) {
  std::setlocale(LC_ALL, "C.UTF-8");
  std::size_t curses_bytes = 0;
  std::size_t renderer_bytes = 0;
  for (auto _ : state) {
    static_cast<void>(_);
    Console console;
    ProgramState program;
    ScriptedKeys script(keys);
    renderer_bytes = 0;
    TerminalRenderer renderer([&](std::string_view out) { renderer_bytes += out.size(); });
    CursesReplay curses;
    console.keys = &script;
    console.Attach(renderer);
    console.Attach(curses);
    RunProgram(console, program);
    curses_bytes = curses.bytes();
  }
  state.counters["ncurses_bytes"] = static_cast<double>(curses_bytes);
  state.counters["renderer_bytes"] = static_cast<double>(renderer_bytes);
}

void BM_NcursesStepTable100Fast(benchmark::State& state) {
  Replay(state, kStepProblem + "100\rF\rN\rN\r" + kSixPauses + "N\r");
}
BENCHMARK(BM_NcursesStepTable100Fast)->Unit(benchmark::kMillisecond);

void BM_NcursesStepPlot100Fast(benchmark::State& state) {
  Replay(state, kStepProblem + "100\rF\rY\rN\r");
}
BENCHMARK(BM_NcursesStepPlot100Fast)->Unit(benchmark::kMillisecond);

void BM_NcursesStepTable10Accurate(benchmark::State& state) {
  Replay(state, kStepProblem + "10\rA\rN\rN\r" + kSixPauses + "N\r");
}
BENCHMARK(BM_NcursesStepTable10Accurate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvant
