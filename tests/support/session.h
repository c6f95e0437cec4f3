// Drives a whole session in-process: scripted keys in, the 25 x 80 screen model out.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "dialogue/driver.h"
#include "formula/formula.h"
#include "state/program_state.h"

namespace zorvant {
// How a failed comparison shows an ending.
inline void PrintTo(const Ending& ending, std::ostream* out) {
  *out << "the ending of exit status " << ExitStatus(ending);
}

// Failures name the cursor's row and column.
inline void PrintTo(const Cursor& cursor, std::ostream* out) {
  *out << "row " << cursor.row.number() << " column " << cursor.column.number()
       << (cursor.wrap_pending ? " wrap pending" : "");
}
}  // namespace zorvant

namespace zorvant::testing {

// The cursor while a wrap is pending: row 24, column 80.
inline const Cursor kWrapPending{Row{24}, Column{80}, true};

// A row of the screen without its trailing blanks.
inline std::string TrimmedRow(const Screen& screen, int row) {
  std::string text = screen.RowText(Row{row});
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Texts placed at 1-based columns on an empty row, trailing blanks removed.
inline std::string Line(std::initializer_list<std::pair<int, std::string_view>> pieces) {
  std::string row(kColumns, ' ');
  for (const auto& [column, text] : pieces) {
    row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  }
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// Keys from a string: '\r' and '\n' are Enter, '\b' is Backspace, '\x1b' is Esc, every other
// byte is that character. After the last key the input has ended, as a pipe's does; or, as on a
// terminal, whose keys never end, the program is left waiting there (NextKey throws Waiting).
class ScriptedKeys : public KeySource {
 public:
  struct Waiting {};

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
  void WaitAtTheEnd() { wait_at_end_ = true; }
  Key NextKey() override {
    if (next_ < keys_.size()) return keys_[next_++];
    if (wait_at_end_) throw Waiting{};
    return kEndOfInputKey;
  }
  std::size_t Remaining() const { return keys_.size() - next_; }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
  bool wait_at_end_ = false;
};

// One program: its console, its state and its keys.
struct Session {
  explicit Session(std::string_view script = {}) : keys(script) { console.keys = &keys; }
  // With the formula of --input, when given.
  Ending Run(const Formula* input = nullptr) { return RunProgram(console, state, input).ending; }

  // Row `row` with trailing blanks removed.
  std::string Row(int row) const { return TrimmedRow(console.screen, row); }
  Cursor cursor() const { return console.screen.cursor(); }

  Console console;
  ProgramState state;
  ScriptedKeys keys;
};

}  // namespace zorvant::testing
