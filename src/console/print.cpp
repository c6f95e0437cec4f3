/*
 * Lays out output on the 80-column rows. Numbers become text and pass through PrintText, sharing
 * its fit rule, while zones and tabs work out their blanks from the cursor column.
 */
#include "console/print.h"

#include <string>

#include "console/number_text.h"

namespace zorvant {

namespace {
// The last zone a print can advance to; beyond it the next zone is a new row.
constexpr int kLastZoneStart = 57;

// The cursor column the print operations reckon with: 0 while a wrap is pending.
int PrintColumn(const Console& console) {
  const Cursor cursor = console.screen.cursor();
  return cursor.wrap_pending ? 0 : cursor.column.number();
}
}  // namespace

void PrintText(Console& console, std::string_view text) {
  const auto length = static_cast<int>(text.size());
  if (length == 0) return;
  // From column 78, three characters end at 80 and fit; four would reach 81 and start a new row
  // first.
  if (PrintColumn(console) + length - 1 > kColumns && length <= kColumns) console.screen.LineEnd();
  console.screen.WriteChars(text);
}

void PrintNumber(Console& console, float value) {
  PrintText(console, NumberText(value));
}

void PrintNumber(Console& console, int32_t value) {
  PrintText(console, NumberText(value));
}

void LineEnd(Console& console) {
  console.screen.LineEnd();
}

void NextZone(Console& console) {
  const int column = PrintColumn(console);
  // Column 20 gives 14 - 19 % 14 = 9 blanks, reaching 29; column 57 would reach 71, so it ends the
  // line.
  const int blanks = kZoneWidth - (column - 1) % kZoneWidth;
  const int zone = column + blanks;
  if (zone > kLastZoneStart) {
    console.screen.LineEnd();
    return;
  }
  console.screen.WriteChars(std::string(static_cast<std::size_t>(blanks), ' '));
}

void TabTo(Console& console, int16_t n) {
  const int target = (n >= 1 && n <= 256) ? ((n - 1) % kColumns) + 1 : 1;
  if (target <= PrintColumn(console)) console.screen.LineEnd();
  // The column is read again because the line end may have moved the cursor.
  const int blanks = target - PrintColumn(console);
  if (blanks > 0) console.screen.WriteChars(std::string(static_cast<std::size_t>(blanks), ' '));
}

void PlaceCursor(Console& console, int16_t row, int16_t column, int16_t location) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    // ErrorStop throws, so Place never gets a position outside the grid.
    ErrorStop(console.fault, kErrorInvalid, location);
  }
  console.screen.Place(Row{row}, Column{column});
}

void ClearScreen(Console& console) {
  console.screen.Clear();
}

}  // namespace zorvant
