#include "present/samples_block.h"

#include <charconv>
#include <cstddef>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/error_stop.h"
#include "state/version.h"

namespace zorvant {

namespace {
// Longer than any single's shortest text ("-1.17549435e-38" is 15 characters).
constexpr std::size_t kTextRoom = 32;

void AppendShortest(std::string& text, float value) {
  char digits[kTextRoom];
  const std::to_chars_result end = std::to_chars(digits, digits + kTextRoom, value);
  text.append(digits, end.ptr);
}

void AppendCoefficients(std::string& text, std::string_view label, const std::vector<float>& c) {
  text += label;
  for (const float value : c) {
    text += ' ';
    AppendShortest(text, value);
  }
  text += '\n';
}
}  // namespace

std::string ShortestText(float value) {
  std::string text;
  AppendShortest(text, value);
  return text;
}

std::string SamplesBlock(const ProgramState& s, int run, const ErrorStopUnwind* stop) {
  std::string text = run > 1 ? "\n\n" : "";
  text += "# zorvant " + std::string(kVersion) + ", run " + std::to_string(run) + "\n";
  text += "# input kind ";
  AppendShortest(text, s.KIND);
  text += ", ramp slope ";
  AppendShortest(text, s.M);
  text += "\n# order " + std::to_string(s.N) + "\n";
  AppendCoefficients(text, "# numerator, highest power first:", s.A);
  AppendCoefficients(text, "# denominator, highest power first:", s.B);
  text += "# time limit ";
  AppendShortest(text, s.TLIMIT);
  text += ", " + std::to_string(s.NSTEPS) + " steps of ";
  AppendShortest(text, s.DT);
  text += "\n# T\tY\n";

  for (int16_t k = 0; k < s.K; ++k) {
    // Every completed step stored this time without overflow, so the rounding cannot fault.
    AppendShortest(text, static_cast<float>(StepTime(k, s.DT)));
    text += '\t';
    AppendShortest(text, s.Y[static_cast<std::size_t>(k)]);
    text += '\n';
  }
  if (stop != nullptr) text += "# " + ErrorRowText(*stop) + "\n";
  return text;
}

}  // namespace zorvant
