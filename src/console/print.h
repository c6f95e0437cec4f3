// The print operations the dialogue, the table and the plot compose their lines from.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace zorvant {

inline constexpr int kZoneWidth = 14;  // print zones start at columns 1, 15, 29, 43, 57

// A line end first when the text does not fit on the rest of the row (and is at most 80 long).
void PrintText(Console& console, std::string_view text);
void PrintNumber(Console& console, float value);
void PrintNumber(Console& console, int32_t value);
void LineEnd(Console& console);
// Blanks up to the next zone start; from column 57 on a line end instead.
void NextZone(Console& console);
// Blanks up to column ((n - 1) mod 80) + 1 (1 when n is outside 1..256), a line end first
// when the cursor already stands there or beyond.
void TabTo(Console& console, int16_t n);
// Rows 1..25 and columns 1..80; anything else is error 5 at `location`.
void PlaceCursor(Console& console, int16_t row, int16_t column, int16_t location);
void ClearScreen(Console& console);

}  // namespace zorvant
