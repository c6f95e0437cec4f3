#include "dialogue/run_options.h"

#include "console/answer_parse.h"
#include "console/line_input.h"
#include "present/table.h"

namespace zorvant {

namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

void AddLine(std::string& keys, std::string_view answer) {
  keys += answer;
  keys += '\n';
}

// The kind codes of the first question.
std::string_view KindCode(RunKind kind) {
  switch (kind) {
    case RunKind::kImpulse:
      return "1";
    case RunKind::kStep:
      return "2";
    case RunKind::kRamp:
      return "3";
    case RunKind::kFunction:
      break;
  }
  return "4";
}
}  // namespace

bool TakenAsWritten(std::string_view text) {
  // A longer answer would be cut short by the line editor.
  if (text.size() > kLineLimit) return false;
  AnswerLine line{std::string(text)};
  const TakenNumber taken = TakeNumberTold(line);
  return taken.reading == NumberReading::kAsWritten && taken.start == 0 && taken.end == text.size();
}

std::variant<std::vector<std::string>, ListRefusal> ReadList(std::string_view text) {
  std::size_t at = 0;
  const auto skip_blanks = [&] {
    while (at < text.size() && IsBlank(text[at])) ++at;
  };
  std::vector<std::string> numbers;
  skip_blanks();
  // An empty list (or blanks only) holds no number; a comma anywhere still needs one each side.
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != ',') ++end;
    const std::string_view item = text.substr(at, end - at);
    if (item.empty()) return ListRefusal{ListRefusal::Why::kEmptyItem, {}};
    if (!TakenAsWritten(item)) return ListRefusal{ListRefusal::Why::kNotANumber, std::string(item)};
    numbers.emplace_back(item);
    at = end;
    skip_blanks();
    if (at < text.size() && text[at] == ',') {
      ++at;
      skip_blanks();
      // A comma at the end: an empty item after it.
      if (at == text.size()) return ListRefusal{ListRefusal::Why::kEmptyItem, {}};
    }
  }
  if (numbers.empty() || numbers.size() > kMostListNumbers) {
    return ListRefusal{ListRefusal::Why::kCount, {}};
  }
  return numbers;
}

std::string RunAnswers(const RunChoice& run) {
  std::string keys;
  AddLine(keys, KindCode(run.kind));
  if (run.kind == RunKind::kRamp) AddLine(keys, run.slope);
  const std::size_t order = run.denominator.size() - 1;
  AddLine(keys, std::to_string(order));
  // A( N ) first: the powers the numerator leaves out are its highest, with zeros.
  for (std::size_t i = run.numerator.size(); i < run.denominator.size(); ++i) AddLine(keys, "0");
  for (const std::string& number : run.numerator) AddLine(keys, number);
  for (const std::string& number : run.denominator) AddLine(keys, number);
  AddLine(keys, run.time_limit);
  AddLine(keys, run.accurate ? "A" : "F");
  switch (run.result) {
    case RunResult::kPlot:
      // The plot, then no new plot.
      AddLine(keys, "Y");
      AddLine(keys, "N");
      break;
    case RunResult::kExtremes:
      // No plot, the extremes alone, then no new plot.
      AddLine(keys, "N");
      AddLine(keys, "Y");
      AddLine(keys, "N");
      break;
    case RunResult::kTable:
      // No plot, not the extremes alone, Enter at each page's pause, then no new plot.
      AddLine(keys, "N");
      AddLine(keys, "N");
      for (int pause = 0; pause < kTablePauses; ++pause) AddLine(keys, "");
      AddLine(keys, "N");
      break;
  }
  return keys;
}

}  // namespace zorvant
