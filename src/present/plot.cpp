#include "present/plot.h"

#include <string_view>

#include "console/print.h"
#include "present/present_locations.h"

namespace zorvant {

namespace {
constexpr float kAxisRows = 25;
constexpr float kAxisColumns = 80;
constexpr int16_t kZeroRow = 11;
constexpr int16_t kTickRowAbove = 10;
constexpr int16_t kTickRowBelow = 12;
constexpr Extended kRowsToFullScale = 10;
constexpr Extended kHalfRow = 0.5;  // rounds a star's row half up
constexpr int16_t kLastStar = 79;   // one star per column, J = 0..79

// The one drawing primitive: place the cursor, print one character, end the line. After a mark
// on row 24 or 25 the line end scrolls rows 1 to 24, which moves the value axis up two rows.
void Mark(Console& console, int16_t row, int16_t column, char mark, int16_t location) {
  PlaceCursor(console, row, column, location);
  PrintText(console, std::string_view(&mark, 1));
  LineEnd(console);
}

// A row or column counter held as a real, as a cursor coordinate.
int16_t Coordinate(Console& console, float value, int16_t location) {
  const int16_t coordinate = StoreInteger(console.fault, value);
  FaultCheck(console.fault, location);
  return coordinate;
}

// True when (counter - offset) / 10 is a whole number: its floor equals it.
bool OnTick(Console& console, float counter, Extended offset, int16_t location) {
  const Extended quotient = CheckedDivide(console.fault, counter - offset, 10);
  const bool whole = Floor(quotient) == quotient;
  FaultCheck(console.fault, location);
  return whole;
}

bool CounterWithin(Console& console, float counter, float limit, int16_t location) {
  const bool within = counter <= limit;
  FaultCheck(console.fault, location);
  return within;
}

float StoreCounter(Console& console, Extended value, int16_t location) {
  const float stored = StoreSingle(console.fault, value);
  FaultCheck(console.fault, location);
  return stored;
}

void DrawValueAxis(Console& console, ProgramState& s) {
  for (s.PLOTROW = StoreCounter(console, 1, kStoreAxisRow);
       CounterWithin(console, s.PLOTROW, kAxisRows, kCompareAxisRowLimit);
       s.PLOTROW = StoreCounter(console, static_cast<Extended>(s.PLOTROW) + 1, kStepAxisRow)) {
    const int16_t row = Coordinate(console, s.PLOTROW, kConvertAxisRow);
    Mark(console, row, 1, '.', kPlaceAxisDot);
    if (OnTick(console, s.PLOTROW, 3, kCompareValueTick)) {
      Mark(console, row, 2, '.', kPlaceValueTickInner);
      Mark(console, row, 3, '.', kPlaceValueTickOuter);
    }
  }
}

void DrawTimeAxis(Console& console, ProgramState& s) {
  for (s.PLOTCOL = StoreCounter(console, 1, kStoreAxisColumn);
       CounterWithin(console, s.PLOTCOL, kAxisColumns, kCompareAxisColumnLimit);
       s.PLOTCOL = StoreCounter(console, static_cast<Extended>(s.PLOTCOL) + 1, kStepAxisColumn)) {
    const int16_t column = Coordinate(console, s.PLOTCOL, kConvertAxisColumn);
    Mark(console, kZeroRow, column, '.', kPlaceTimeDot);
    if (OnTick(console, s.PLOTCOL, 11, kCompareTimeTick)) {
      Mark(console, kTickRowBelow, column, '.', kPlaceTimeTickBelow);
      Mark(console, kTickRowAbove, column, '.', kPlaceTimeTickAbove);
    }
  }
}

// The larger of YMAX and |YMIN|; never negative, since both extremes start at 0.
void TakeFullScale(Console& console, ProgramState& s) {
  const Extended magnitude_min = Abs(static_cast<Extended>(s.YMIN));
  const bool max_covers = magnitude_min <= s.YMAX;
  FaultCheck(console.fault, kCompareScale);
  s.SCALE = StoreSingle(console.fault, max_covers ? s.YMAX : magnitude_min);
  FaultCheck(console.fault, kStoreScale);
}

// The label lines go where the time axis left the cursor, without placing it.
void PrintLabels(Console& console, const ProgramState& s) {
  PrintText(console, ".   MAX. =");
  PrintNumber(console, s.SCALE);
  LineEnd(console);
  PrintText(console, ".    TRANSIENT RESPONSE       TIME BASE");
  PrintNumber(console, s.TLIMIT);
  PrintText(console, "SECONDS");
  LineEnd(console);
}

// 11 - floor(0.5 + 10 * Y / SCALE) in the extended format, halves going up a row. A response
// that is zero throughout has no full scale and stays on the zero row.
Extended StarRow(Console& console, const ProgramState& s) {
  const bool no_scale = s.SCALE == 0;
  FaultCheck(console.fault, kCompareZeroScale);
  if (no_scale) return kZeroRow;
  const Extended tenths = kRowsToFullScale * s.Y[static_cast<std::size_t>(s.K)];
  return kZeroRow - Floor(kHalfRow + CheckedDivide(console.fault, tenths, s.SCALE));
}

void DrawStars(Console& console, ProgramState& s) {
  for (s.J = 0; s.J <= kLastStar; ++s.J) {
    s.K = IsAccurateRun(s) ? static_cast<int16_t>(kAccurateStride * s.J) : s.J;
    s.PLOTCOL = StoreCounter(console, static_cast<Extended>(s.J) + 1, kStoreStarColumn);
    s.PLOTROW = StoreCounter(console, StarRow(console, s), kStoreStarRow);
    const int16_t row = Coordinate(console, s.PLOTROW, kConvertStarRow);
    const int16_t column = Coordinate(console, s.PLOTCOL, kConvertStarColumn);
    Mark(console, row, column, '*', kPlaceStar);
  }
}
}  // namespace

void DrawPlot(Console& console, ProgramState& s) {
  ClearScreen(console);
  DrawValueAxis(console, s);
  DrawTimeAxis(console, s);
  TakeFullScale(console, s);
  PrintLabels(console, s);
  DrawStars(console, s);
}

}  // namespace zorvant
