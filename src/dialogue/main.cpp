// Temporary entry point: keys from standard input, the screen printed at the end.
#include <cstdio>

#include "console/keys.h"
#include "dialogue/driver.h"

namespace {
class StdinKeys : public zorvant::KeySource {
 public:
  zorvant::Key NextKey() override {
    // Kept as int so that EOF stays distinct from byte 255.
    const int c = std::getchar();
    if (c == EOF) return zorvant::kEndOfInputKey;
    // Each of the two counts as Enter, so a CR LF pair gives two Enter keys.
    if (c == '\n' || c == '\r') return zorvant::kEnterKey;
    return zorvant::CharacterKey(static_cast<uint8_t>(c));
  }
};
class DumpDisplay : public zorvant::Display {
 public:
  void Show(const zorvant::Screen&, bool) override {}
  void Finish(const zorvant::Screen& screen) override {
    for (int row = 1; row <= zorvant::kRows; ++row) std::printf("%s\n", screen.RowText(row).c_str());
  }
};
}  // namespace

int main() {
  zorvant::Console console;
  zorvant::ProgramState state;
  StdinKeys keys;
  DumpDisplay display;
  console.keys = &keys;
  // Attached before the run, because RunProgram finishes the displays before it returns, and that
  // prints the screen.
  console.Attach(display);
  return zorvant::RunProgram(console, state);
}
