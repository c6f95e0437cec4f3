// The bytes the terminal renderer sends: the banner up to the first prompt, against a full
// redraw of the same picture and of 25 x 80 non-blank cells; also a typed character and a
// scroll, the common small updates. The counters are bytes per draw; the times are the cost of
// building them.
#include <benchmark/benchmark.h>

#include <string>

#include "codec/escape_sequences.h"
#include "codec/terminal_renderer.h"
#include "console/console.h"
#include "dialogue/driver.h"

namespace zorvant {
namespace {

// Ends the input at the first key wait, by which time the first picture has been drawn.
class NoKeys : public KeySource {
 public:
  Key NextKey() override { return kEndOfInputKey; }
};

struct CountedRenderer {
  CountedRenderer() : renderer([this](std::string_view sent) { bytes += sent.size(); }) {}
  std::size_t bytes = 0;
  TerminalRenderer renderer;
};

// The banner and the first prompt, as the program draws them at its first key wait.
std::size_t BannerBytes(Console& console, CountedRenderer& counted) {
  NoKeys keys;
  console.keys = &keys;
  console.Attach(counted.renderer);
  ProgramState state;
  RunProgram(console, state);
  return counted.bytes;
}

void BM_BannerToFirstPrompt(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    static_cast<void>(_);
    Console console;
    CountedRenderer counted;
    bytes = BannerBytes(console, counted);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["mode_bytes_at_start"] = static_cast<double>(escape::kEnterModes.size());
}
BENCHMARK(BM_BannerToFirstPrompt);

void BM_FullRedrawOfTheBanner(benchmark::State& state) {
  Console console;
  CountedRenderer counted;
  BannerBytes(console, counted);
  std::size_t bytes = 0;
  for (auto _ : state) {
    static_cast<void>(_);
    counted.bytes = 0;
    counted.renderer.Redraw();
    bytes = counted.bytes;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullRedrawOfTheBanner);

// Every one of the 25 x 80 cells holds a character: the most a redraw can send.
void BM_FullRedrawOf2000Cells(benchmark::State& state) {
  Screen screen;
  for (int row = 1; row <= kRows; ++row) {
    screen.Place(Row{row}, Column{1});
    std::string text(kColumns, ' ');
    for (int column = 1; column <= kColumns; ++column) {
      text[static_cast<std::size_t>(column - 1)] = static_cast<char>('A' + (row + column) % 26);
    }
    screen.WriteChars(text);
  }
  screen.Place(Row{1}, Column{1});
  CountedRenderer counted;
  counted.renderer.Show(screen, false);
  std::size_t bytes = 0;
  for (auto _ : state) {
    static_cast<void>(_);
    counted.bytes = 0;
    counted.renderer.Redraw();
    bytes = counted.bytes;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["cells"] = kRows * kColumns;
}
BENCHMARK(BM_FullRedrawOf2000Cells);

void BM_TypedCharacterAtThePrompt(benchmark::State& state) {
  Console console;
  CountedRenderer counted;
  BannerBytes(console, counted);
  std::size_t bytes = 0;
  for (auto _ : state) {
    static_cast<void>(_);
    state.PauseTiming();
    console.screen.WriteChars("\x1d \x1d");  // erase the last one again
    counted.renderer.Show(console.screen, true);
    state.ResumeTiming();
    counted.bytes = 0;
    console.screen.WriteChars("7");
    counted.renderer.Show(console.screen, true);
    bytes = counted.bytes;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TypedCharacterAtThePrompt);

// An answer's line end at row 24 scrolls rows 1-24 by one: lines deleted (and one inserted
// above row 25 when it is in use), not a redraw.
void OneScroll(benchmark::State& state, bool row_25_in_use) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    static_cast<void>(_);
    state.PauseTiming();
    Console console;
    CountedRenderer counted;
    BannerBytes(console, counted);
    if (row_25_in_use) {
      const Cursor cursor = console.screen.cursor();
      console.screen.Place(Row{kRows}, Column{1});
      console.screen.WriteChars(".");
      console.screen.Place(Row{cursor.row}, Column{cursor.column});
      counted.renderer.Show(console.screen, true);
    }
    state.ResumeTiming();
    counted.bytes = 0;
    console.screen.LineEnd();
    counted.renderer.Show(console.screen, true);
    bytes = counted.bytes;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_OneScrollRow25Blank(benchmark::State& state) {
  OneScroll(state, false);
}
BENCHMARK(BM_OneScrollRow25Blank);

void BM_OneScrollRow25InUse(benchmark::State& state) {
  OneScroll(state, true);
}
BENCHMARK(BM_OneScrollRow25InUse);

}  // namespace
}  // namespace zorvant
