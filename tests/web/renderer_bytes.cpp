// The bytes the renderer sends for a whole session in-process: the keys (standard input) decoded
// as a terminal's, the renderer's output on standard output. The browser's program must send its
// terminal the same bytes for the same keys.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "codec/key_decoder.h"
#include "codec/terminal_renderer.h"
#include "console/console.h"
#include "dialogue/driver.h"

namespace {

// Every key of the bytes at once, then the end.
class DecodedKeys : public zorvant::KeySource {
 public:
  explicit DecodedKeys(std::string_view bytes) {
    for (const char byte : bytes) decoder_.Feed(static_cast<uint8_t>(byte));
    decoder_.Close();
  }
  zorvant::Key NextKey() override {
    return decoder_.HasKey() ? decoder_.TakeKey() : zorvant::kEndOfInputKey;
  }

 private:
  zorvant::KeyDecoder decoder_{zorvant::KeyDecoder::Source::kTerminal};
};

}  // namespace

int main() {
  using namespace zorvant;
  const std::string keys(std::istreambuf_iterator<char>(std::cin), {});
  DecodedKeys source(keys);
  std::string sent;
  TerminalRenderer renderer([&sent](std::string_view bytes) { sent += bytes; });
  Console console;
  ProgramState state;
  console.keys = &source;
  console.Attach(renderer);
  const int status = RunProgram(console, state);
  std::fwrite(sent.data(), 1, sent.size(), stdout);
  return status;
}
