#include "present/table.h"

#include <string_view>

#include "console/line_input.h"
#include "console/print.h"
#include "present/present_locations.h"

namespace zorvant {

namespace {
constexpr int16_t kLastRow = kTableRows - 1;
constexpr float kPauseCount = kPageLines;

void StorePageCount(Console& console, ProgramState& s, Extended value, int16_t location) {
  s.PAGECOUNT = StoreSingle(console.fault, value);
  FaultCheck(console.fault, location);
}

// One summary line: the label, the value, the next zone, "TIME" and the time first reached.
void PrintExtreme(Console& console, std::string_view label, float value, float time) {
  PrintText(console, label);
  PrintNumber(console, value);
  NextZone(console);
  PrintText(console, "TIME");
  PrintNumber(console, time);
  LineEnd(console);
}

// True when PAGECOUNT has reached the end of a page.
bool PageFull(Console& console, const ProgramState& s, int16_t location) {
  const bool full = s.PAGECOUNT == kPauseCount;
  FaultCheck(console.fault, location);
  return full;
}
}  // namespace

void ShowTableAndSummary(Console& console, ProgramState& s) {
  // The count starts at 1 before the header, so the first page holds 14 rows and the later
  // ones 15 each.
  StorePageCount(console, s, 1, kStorePageCountStart);
  PrintText(console, "VALUE");
  NextZone(console);
  PrintText(console, "TIME");
  LineEnd(console);

  for (s.J = 0; s.J <= kLastRow; ++s.J) {
    // Either way the rows span the whole run in hundredths.
    s.K = IsAccurateRun(s) ? static_cast<int16_t>(kAccurateStride * s.J) : s.J;
    // The same time, rounded the same way, as the solver's for this sample.
    s.T = StoreSingle(console.fault, StepTime(s.K, s.DT));
    FaultCheck(console.fault, kStoreRowTime);

    PrintNumber(console, s.Y[static_cast<std::size_t>(s.K)]);
    NextZone(console);
    PrintNumber(console, s.T);
    LineEnd(console);

    StorePageCount(console, s, static_cast<Extended>(s.PAGECOUNT) + 1, kStorePageCountStep);
    if (PageFull(console, s, kComparePageCountPause)) {
      PrintText(console, " PRESS ENTER TO CONTINUE");
      s.PAUSEREPLY = AskText(console, "");
    }
    if (PageFull(console, s, kComparePageCountReset)) {
      StorePageCount(console, s, 0, kStorePageCountReset);
    }
  }

  ShowSummary(console, s);
}

void ShowSummary(Console& console, ProgramState& s) {
  LineEnd(console);
  // The two labels differ by the blank after the equals sign.
  PrintExtreme(console, "MAXIMUM = ", s.YMAX, s.TYMAX);
  PrintExtreme(console, "MINIMUM =", s.YMIN, s.TYMIN);
}

}  // namespace zorvant
