// The bytes the program sends to a terminal, each stated once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zorvant::escape {

inline constexpr char kBell = '\a';
inline constexpr char kBackspace = '\b';
inline constexpr char kLineFeed = '\n';
inline constexpr char kReturn = '\r';

// Cancels an escape sequence that was cut short, so that the bytes after it are read afresh.
inline constexpr std::string_view kCancelSequence = "\x18";
// Column 1 of the next row; on the terminal's last row the terminal scrolls.
inline constexpr std::string_view kNewRow = "\r\n";

inline constexpr std::string_view kCsi = "\x1b[";
inline constexpr std::string_view kResetAttributes = "\x1b[0m";
inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
inline constexpr std::string_view kAutowrapOff = "\x1b[?7l";
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";
inline constexpr std::string_view kClearTerminal = "\x1b[2J";

// Several sequences as one constant string.
template <const std::string_view&... Parts>
struct Joined {
  static constexpr auto kStorage = [] {
    std::array<char, (Parts.size() + ... + 0)> bytes{};
    std::size_t at = 0;
    ((std::copy(Parts.begin(), Parts.end(), bytes.begin() + at), at += Parts.size()), ...);
    return bytes;
  }();
  static constexpr std::string_view kValue{kStorage.data(), kStorage.size()};
};

// The picture's modes while the program runs, and the terminal's usual ones.
inline constexpr std::string_view kEnterModes =
    Joined<kResetAttributes, kHideCursor, kAutowrapOff>::kValue;
inline constexpr std::string_view kLeaveModes =
    Joined<kResetAttributes, kAutowrapOn, kShowCursor>::kValue;

// CSI count final, the count left out when it is 1 (the default).
inline std::string CsiCount(int count, char final) {
  std::string bytes(kCsi);
  if (count != 1) bytes += std::to_string(count);
  bytes += final;
  return bytes;
}

// Relative cursor moves; none of them scrolls or leaves the screen.
inline std::string CursorUp(int rows) {
  return CsiCount(rows, 'A');
}
inline std::string CursorDown(int rows) {
  return CsiCount(rows, 'B');
}
inline std::string CursorForward(int columns) {
  return CsiCount(columns, 'C');
}
inline std::string CursorBack(int columns) {
  return CsiCount(columns, 'D');
}

// Delete and insert lines at the cursor's row: the rows below it move up or down, the terminal's
// own rows are the area, and no scrolling region is set.
inline std::string DeleteLines(int count) {
  return CsiCount(count, 'M');
}
inline std::string InsertLines(int count) {
  return CsiCount(count, 'L');
}

// Cursor position: CSI row ; column H, with the defaults of 1 left out.
inline std::string CursorPosition(int row, int column) {
  std::string bytes(kCsi);
  if (row != 1 || column != 1) bytes += std::to_string(row);
  if (column != 1) bytes += ';' + std::to_string(column);
  bytes += 'H';
  return bytes;
}

}  // namespace zorvant::escape
