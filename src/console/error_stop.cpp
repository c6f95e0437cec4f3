#include "console/error_stop.h"

#include "console/number_text.h"

namespace zorvant {

void ShowErrorStop(Screen& screen, const ErrorStopUnwind& stop) {
  screen.LineEnd();
  screen.WriteChars("Error");
  screen.WriteChars(NumberText(int32_t{stop.number}));
  screen.WriteChars(" at pgm-ctr:");
  screen.WriteChars(NumberText(int32_t{stop.location}));
}

}  // namespace zorvant
