/*
 * Builds the error row from one set of four pieces, so the screen and the plain text cannot differ
 * in wording; the screen receives them as separate writes, the text joins them.
 */
#include "console/error_stop.h"

#include <array>

#include "console/number_text.h"

namespace zorvant {

namespace {
std::array<std::string, 4> ErrorRowPieces(const ErrorStopUnwind& stop) {
  return {"Error", NumberText(int32_t{stop.number}),
          " at pgm-ctr:", NumberText(int32_t{stop.location})};
}
}  // namespace

void ShowErrorStop(Screen& screen, const ErrorStopUnwind& stop) {
  screen.LineEnd();
  for (const std::string& piece : ErrorRowPieces(stop)) screen.WriteChars(piece);
}

std::string ErrorRowText(const ErrorStopUnwind& stop) {
  std::string row;
  for (const std::string& piece : ErrorRowPieces(stop)) row += piece;
  // The location's number text ends in the blank cut here.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

}  // namespace zorvant
