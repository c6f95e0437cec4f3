#include "screen/screen.h"

namespace zorvant {

namespace {
using namespace control;
constexpr Column kTabStopLast{73};  // the last tab stop of the form 8k + 1
}  // namespace

std::string Screen::RowText(Row row) const {
  std::string text;
  text.reserve(kColumns);
  for (const Cell& cell : cells_.RowCells(row)) text += static_cast<char>(cell.code);
  return text;
}

void Screen::Scroll() {
  for (ScreenListener* listener : listeners_) listener->BeforeScroll(*this);
  cells_.Scroll();
  cursor_ = {kLastScrollRow, Column{1}};
}

void Screen::Clear() {
  for (ScreenListener* listener : listeners_) listener->BeforeClear(*this);
  cells_.Clear();
  cursor_ = {};
}

void Screen::Place(Row row, Column column) {
  cursor_ = {row, column};
}

void Screen::LineEnd() {
  WriteChars("\r");
}

// Column 81 was reached. Rows 1-23 go on at the next row; on rows 24 and 25 the row becomes 24
// and the scroll happens now if more of the request follows, or waits as a pending wrap.
void Screen::WrapAfterColumn80(bool last_of_request) {
  if (cursor_.row < kLastScrollRow) {
    cursor_ = {cursor_.row + 1, Column{1}};
  } else if (last_of_request) {
    cursor_ = {kLastScrollRow, kLastColumn, /*wrap_pending=*/true};
  } else {
    Scroll();
  }
}

void Screen::Store(uint8_t code, bool last_of_request) {
  cells_.At(cursor_.row, cursor_.column) = Cell{code, kAttribute};
  if (cursor_.column < kLastColumn) {
    ++cursor_.column;
  } else {
    WrapAfterColumn80(last_of_request);
  }
}

void Screen::Tab() {
  if (cursor_.column < kTabStopLast) {
    const Column stop{((cursor_.column.number() - 1) / 8 + 1) * 8 + 1};
    while (cursor_.column < stop) Store(' ', false);
    return;
  }
  // From column 73 on: blanks to the end of the row, and the wrap as after a request's last
  // character, whatever follows.
  while (cursor_.column < kLastColumn) Store(' ', false);
  Store(' ', true);
}

void Screen::Control(uint8_t code) {
  switch (code) {
    case kHome:
      cursor_ = {};
      break;
    case kClear:
      Clear();
      break;
    case kRight:
      if (cursor_.column < kLastColumn) {
        ++cursor_.column;
      } else if (cursor_.row < kLastScrollRow) {
        cursor_ = {cursor_.row + 1, Column{1}};
      }
      break;
    case kLeft:
      if (cursor_.column > Column{1}) {
        --cursor_.column;
      } else if (cursor_.row > Row{1}) {
        cursor_ = {cursor_.row - 1, kLastColumn};
      }
      break;
    case kUp:
      if (cursor_.row > Row{1}) --cursor_.row;
      break;
    case kDown:
      if (cursor_.row < kLastScrollRow) ++cursor_.row;
      break;
    default:
      break;
  }
}

void Screen::WriteChars(std::string_view chars) {
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // A pending wrap turns into its scroll as soon as a request has a character for it.
    if (cursor_.wrap_pending) Scroll();
    const auto code = static_cast<uint8_t>(chars[i]);
    const bool last = i + 1 == chars.size();
    switch (code) {
      case kBell:
        for (ScreenListener* listener : listeners_) listener->Beep();
        break;
      case kTab:
        Tab();
        break;
      case kLineFeed:
      case kReturn:
        if (cursor_.row < kLastScrollRow) {
          cursor_ = {cursor_.row + 1, Column{1}};
        } else {
          Scroll();
        }
        break;
      case kHome:
      case kClear:
      case kRight:
      case kLeft:
      case kUp:
      case kDown:
        Control(code);
        break;
      default:
        Store(code, last);
        break;
    }
  }
}

}  // namespace zorvant
