// The 25 x 80 text screen the program draws on, with its cursor and its wrap and scroll rules.
//
// Rows 1 to 24 scroll; row 25 never does. The model is pure: it performs no I/O. Whoever must
// follow it (a terminal, a transcript) listens for scrolls and clears and reads the cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/grid.h"

namespace zorvant {

// The control codes the console writer acts on; every other code is stored as a character.
namespace control {
inline constexpr uint8_t kBell = 7;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kLineFeed = 10;
inline constexpr uint8_t kHome = 11;
inline constexpr uint8_t kClear = 12;
inline constexpr uint8_t kReturn = 13;
inline constexpr uint8_t kRight = 28;
inline constexpr uint8_t kLeft = 29;
inline constexpr uint8_t kUp = 30;
inline constexpr uint8_t kDown = 31;
}  // namespace control

// Where the next character goes: row 1..25, column 1..80.
struct Cursor {
  Row row{1};
  Column column{1};
  // The last character of a request filled column 80 of row 24 or 25, and the scroll that makes
  // room for the next one waits until a request has a character for it. The cursor then stands
  // on row 24, column 80, where the terminal shows it.
  bool wrap_pending = false;
  bool operator==(const Cursor&) const = default;
};

class Screen;

// What the screen tells the ones that follow it: a scroll and a clear before the screen changes,
// a bell (which changes nothing) as it is written.
class ScreenListener {
 public:
  virtual ~ScreenListener() = default;
  virtual void BeforeScroll(const Screen& /*screen*/) {}
  virtual void BeforeClear(const Screen& /*screen*/) {}
  virtual void Beep() {}
};

class Screen {
 public:
  // The console writer: one call is one write request.
  void WriteChars(std::string_view chars);
  // A carriage return written as a request of its own.
  void LineEnd();
  // Blanks all 25 rows; the cursor goes home and a pending wrap is dropped.
  void Clear();
  // Moves the cursor; the caller checks the range. A pending wrap is dropped.
  void Place(Row row, Column column);

  const Cell& At(Row row, Column column) const { return cells_.At(row, column); }
  const Grid& cells() const { return cells_; }
  Cursor cursor() const { return cursor_; }
  // The codes of one row as 80 bytes.
  std::string RowText(Row row) const;

  void AddListener(ScreenListener* listener) { listeners_.push_back(listener); }

 private:
  void Scroll();
  void Store(uint8_t code, bool last_of_request);
  void WrapAfterColumn80(bool last_of_request);
  void Tab();
  void Control(uint8_t code);

  Grid cells_;
  Cursor cursor_;
  std::vector<ScreenListener*> listeners_;
};

}  // namespace zorvant
