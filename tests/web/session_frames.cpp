// A whole session in-process, the keys (standard input) decoded as a terminal's; on standard
// output what the browser's program is held to:
//   session_frames renderer   the modes a terminal is set to as the program takes it, then the
//                             bytes the renderer sends, from start to end;
//   session_frames screens    the screen at every key wait and at the end, each as 25 lines of
//                             glyphs (UTF-8, trailing blanks removed), each screen ended by a
//                             form feed line.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "codec/escape_sequences.h"
#include "codec/key_decoder.h"
#include "codec/terminal_renderer.h"
#include "console/console.h"
#include "dialogue/driver.h"
#include "screen/glyphs.h"

namespace {

using namespace zorvant;

// Every key of the bytes at once, then the end.
class DecodedKeys : public KeySource {
 public:
  explicit DecodedKeys(std::string_view bytes) {
    for (const char byte : bytes) decoder_.Feed(static_cast<uint8_t>(byte));
    decoder_.Flush();
  }
  Key NextKey() override { return decoder_.HasKey() ? decoder_.TakeKey() : kEndOfInputKey; }

 private:
  KeyDecoder decoder_{KeyDecoder::Source::kTerminal};
};

// The screen as text each time it is shown.
class ScreenTexts : public Display {
 public:
  void Show(const Screen& screen, bool /*cursor_visible*/) override { Add(screen); }
  void Finish(const Screen& screen) override { Add(screen); }
  const std::string& text() const { return text_; }

 private:
  void Add(const Screen& screen) {
    for (Row row{1}; row <= kBottomRow; ++row) {
      std::string line;
      for (Column column{1}; column <= kLastColumn; ++column) {
        line += GlyphUtf8(screen.At(row, column).code);
      }
      line.erase(line.find_last_not_of(' ') + 1);
      text_ += line + "\n";
    }
    text_ += "\f\n";
  }
  std::string text_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "renderer" && mode != "screens") {
    std::fprintf(stderr, "usage: session_frames renderer|screens < keys\n");
    return 2;
  }
  const std::string keys(std::istreambuf_iterator<char>(std::cin), {});
  DecodedKeys source(keys);
  std::string sent(escape::kEnterModes);
  TerminalRenderer renderer([&sent](std::string_view bytes) { sent += bytes; });
  ScreenTexts screens;
  Console console;
  ProgramState state;
  console.keys = &source;
  if (mode == "renderer") {
    console.Attach(renderer);
  } else {
    console.Attach(screens);
  }
  const Ending ending = RunProgram(console, state).ending;
  const std::string& out = mode == "renderer" ? sent : screens.text();
  std::fwrite(out.data(), 1, out.size(), stdout);
  return ExitStatus(ending);
}
