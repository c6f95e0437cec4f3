#include "console/answer_parse.h"

#include <cstdlib>

namespace zorvant {
long double TakeNumber(AnswerLine& line) {  // placeholder
  return std::strtold(line.text.c_str(), nullptr);
}
std::string TakeText(AnswerLine& line) { return line.text; }  // placeholder
bool StringsEqual(std::string_view a, std::string_view b) { return a == b; }
}  // namespace zorvant
