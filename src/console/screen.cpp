#include "console/screen.h"

namespace zorvant {

namespace {
using namespace control;
constexpr int kTabStopLast = 73;  // the last tab stop of the form 8k + 1
}  // namespace

std::string Screen::RowText(int row) const {
  std::string text(kColumns, ' ');
  for (int column = 1; column <= kColumns; ++column) {
    text[static_cast<std::size_t>(column - 1)] = static_cast<char>(At(row, column).code);
  }
  return text;
}

void Screen::Scroll() {
  for (ScreenListener* listener : listeners_) listener->BeforeScroll(*this);
  cells_.Scroll();
  cursor_ = {kScrollRows, 1};
}

void Screen::Clear() {
  for (ScreenListener* listener : listeners_) listener->BeforeClear(*this);
  cells_.Clear();
  cursor_ = {1, 1};
}

void Screen::Place(int row, int column) {
  cursor_ = {row, column};
}

void Screen::LineEnd() {
  WriteChars("\r");
}

// Column 81 was reached. Rows 1-23 go on at the next row; on rows 24 and 25 the row becomes 24
// and the scroll happens now if more of the request follows, or waits as a pending wrap.
void Screen::WrapAfterColumn80(bool last_of_request) {
  if (cursor_.row < kScrollRows) {
    cursor_ = {cursor_.row + 1, 1};
  } else if (last_of_request) {
    cursor_ = {kScrollRows, 0};
  } else {
    Scroll();
  }
}

void Screen::Store(uint8_t code, bool last_of_request) {
  cells_.At(cursor_.row, cursor_.column) = Cell{code, kAttribute};
  if (++cursor_.column > kColumns) WrapAfterColumn80(last_of_request);
}

void Screen::Tab() {
  if (cursor_.column < kTabStopLast) {
    const int stop = ((cursor_.column - 1) / 8 + 1) * 8 + 1;
    while (cursor_.column < stop) Store(' ', false);
    return;
  }
  // From column 73 on: blanks to the end of the row, and the wrap as after a request's last
  // character, whatever follows.
  while (cursor_.column < kColumns) Store(' ', false);
  Store(' ', true);
}

void Screen::Control(uint8_t code) {
  switch (code) {
    case kHome:
      cursor_ = {1, 1};
      break;
    case kClear:
      Clear();
      break;
    case kRight:
      if (cursor_.column < kColumns) {
        ++cursor_.column;
      } else if (cursor_.row < kScrollRows) {
        cursor_ = {cursor_.row + 1, 1};
      }
      break;
    case kLeft:
      if (cursor_.column > 1) {
        --cursor_.column;
      } else if (cursor_.row > 1) {
        cursor_ = {cursor_.row - 1, kColumns};
      }
      break;
    case kUp:
      if (cursor_.row > 1) --cursor_.row;
      break;
    case kDown:
      if (cursor_.row < kScrollRows) ++cursor_.row;
      break;
    default:
      break;
  }
}

void Screen::WriteChars(std::string_view chars) {
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // A pending wrap turns into its scroll as soon as a request has a character for it.
    if (WrapPending()) Scroll();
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
        if (cursor_.row < kScrollRows) {
          cursor_ = {cursor_.row + 1, 1};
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
