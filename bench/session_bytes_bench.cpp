// The bytes the terminal renderer sends for whole sessions, beside a lower bound computed from
// the same frames: a clear as ESC [ 2 J, each scroll as one line feed inside the scrolling
// region, each changed cell as its glyph, and a cursor address before every run of changed cells
// that does not start where the cursor stands (and before the final cursor position), at the
// cost of the cheapest move there: an address, a relative move, a carriage return (and line
// feed), or rewriting the cells in between.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "dialogue/driver.h"
#include "terminal/glyphs.h"
#include "terminal/terminal_renderer.h"

namespace zorvant {
namespace {

class ScriptKeys : public KeySource {
 public:
  explicit ScriptKeys(std::string script) : script_(std::move(script)) {}
  Key NextKey() override {
    if (next_ == script_.size()) return kEndOfInputKey;
    const char c = script_[next_++];
    return c == '\r' ? kEnterKey : CharacterKey(static_cast<uint8_t>(c));
  }

 private:
  std::string script_;
  std::size_t next_ = 0;
};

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
        const uint8_t code = screen.At(row, column).code;
        if (GlyphUtf8(shown) == GlyphUtf8(code)) continue;
        bytes_ += MoveBytes(at_row_, at_column_, row, column);
        bytes_ += GlyphUtf8(code).size();
        shown = code;
        at_row_ = row;
        at_column_ = column + 1;
      }
    }
    const Cursor cursor = screen.cursor();
    const int column = cursor.column == 0 ? kColumns : cursor.column;
    bytes_ += MoveBytes(at_row_, at_column_, cursor.row, column);
    at_row_ = cursor.row;
    at_column_ = column;
  }

  std::array<uint8_t, kRows * kColumns> shown_{};
  bool clear_ = true;
  int scrolls_ = 0;
  int at_row_ = 0;
  int at_column_ = 0;
  std::size_t bytes_ = 0;
};

const std::string kStepProblem = "2\r1\r0\r1\r1\r1\r100\r";
const std::string kSixPauses = "\r\r\r\r\r\r";

void Session(benchmark::State& state, const std::string& keys_script) {
  std::size_t sent = 0;
  std::size_t bound = 0;
  for (auto _ : state) {
    Console console;
    ProgramState program;
    ScriptKeys keys(keys_script);
    std::size_t bytes = 0;
    TerminalRenderer renderer([&bytes](std::string_view out) { bytes += out.size(); });
    LowerBound lower;
    console.keys = &keys;
    console.Attach(renderer);
    console.Attach(lower);
    benchmark::DoNotOptimize(RunProgram(console, program));
    sent = bytes;
    bound = lower.bytes();
  }
  state.counters["bytes"] = static_cast<double>(sent);
  state.counters["bound"] = static_cast<double>(bound);
  state.counters["ratio"] = static_cast<double>(sent) / static_cast<double>(bound);
}

void BM_StepTablePath(benchmark::State& state) {
  Session(state, kStepProblem + "F\rN\r\r" + kSixPauses + "N\r");
}
BENCHMARK(BM_StepTablePath);

void BM_StepPlotPath(benchmark::State& state) {
  Session(state, kStepProblem + "F\rY\rN\r");
}
BENCHMARK(BM_StepPlotPath);

void BM_AccurateTablePath(benchmark::State& state) {
  Session(state, kStepProblem + "A\rN\r\r" + kSixPauses + "N\r");
}
BENCHMARK(BM_AccurateTablePath);

}  // namespace
}  // namespace zorvant
