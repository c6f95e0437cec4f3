// Drives a whole session in-process: scripted keys in, the 25 x 80 screen model out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "dialogue/driver.h"
#include "state/program_state.h"

namespace zorvant::testing {

// Keys from a string: '\r' and '\n' are Enter, '\b' is Backspace, '\x1b' is Esc, every other
// byte is that character. After the last key the input has ended.
class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(std::string_view script = {}) { Add(script); }
  void Add(std::string_view script) {
    for (const char c : script) {
      switch (c) {
        case '\r':
        case '\n':
          keys_.push_back(kEnterKey);
          break;
        case '\b':
          keys_.push_back(kBackspaceKey);
          break;
        case '\x1b':
          keys_.push_back(kEscKey);
          break;
        default:
          keys_.push_back(CharacterKey(static_cast<uint8_t>(c)));
      }
    }
  }
  void Add(Key key) { keys_.push_back(key); }
  Key NextKey() override { return next_ < keys_.size() ? keys_[next_++] : kEndOfInputKey; }
  std::size_t Remaining() const { return keys_.size() - next_; }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

// One program: its console, its state and its keys.
struct Session {
  explicit Session(std::string_view script = {}) : keys(script) { console.keys = &keys; }
  int Run() { return RunProgram(console, state); }

  // Row `row` with trailing blanks removed.
  std::string Row(int row) const {
    std::string text = console.screen.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  Cursor cursor() const { return console.screen.cursor(); }

  Console console;
  ProgramState state;
  ScriptedKeys keys;
};

}  // namespace zorvant::testing
