/*
 * Builds the whole text of one solve in memory and returns it: comment lines from the program
 * state, then the samples, then the error row if the solve stopped. Times are not read from a
 * stored list but worked out again from the step number.
 */
#include "present/samples_block.h"

#include <string_view>
#include <vector>

#include "console/decimal_text.h"
#include "console/error_stop.h"
#include "state/notes.h"
#include "state/version.h"

namespace zorvant {

namespace {
void AppendCoefficients(std::string& text, std::string_view label, const std::vector<float>& c) {
  text += label;
  // Each value brings its own leading blank, so a label must end without one.
  for (const float value : c) text += ' ' + ShortestDecimal(value);
  text += '\n';
}
}  // namespace

std::string SamplesBlock(const ProgramState& s, int run, const ErrorStopUnwind* stop,
                         std::string_view input_formula, const std::vector<std::string>& notes) {
  std::string text = run > 1 ? "\n\n" : "";
  text += "# zorvant " + std::string(kVersion) + ", run " + std::to_string(run) + "\n";
  text += "# input kind " + ShortestDecimal(s.KIND) + ", ramp slope " + ShortestDecimal(s.M) + "\n";
  // A formula holds only printable characters and blanks, so it stays one comment line.
  if (!input_formula.empty()) text += "# input function " + std::string(input_formula) + "\n";
  text += "# order " + std::to_string(s.N) + "\n";
  AppendCoefficients(text, "# numerator, highest power first:", s.A);
  AppendCoefficients(text, "# denominator, highest power first:", s.B);
  text += "# time limit " + ShortestDecimal(s.TLIMIT) + ", " + std::to_string(s.NSTEPS) +
          " steps of " + ShortestDecimal(s.DT) + "\n";
  for (const std::string& note : notes) text += NoteComment(note);
  text += "# T\tY\n";

  // K must still be the count the solve left, since ShowTableAndSummary reuses it as a row's
  // sample index. With K at 0 no sample line follows the column heading.
  for (int16_t k = 0; k < s.K; ++k) {
    // Every completed step stored this time without overflow, so the rounding cannot fault.
    text += ShortestDecimal(static_cast<float>(StepTime(k, s.DT)));
    text += '\t';
    text += ShortestDecimal(s.Y[static_cast<std::size_t>(k)]);
    text += '\n';
  }
  if (stop != nullptr) text += "# " + ErrorRowText(*stop) + "\n";
  return text;
}

}  // namespace zorvant
