// One run given by options: its numbers read strictly, then turned into the dialogue's answers,
// the keys that a user typing the same run would type.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zorvant {

// The most numbers of a list: B(s) of order 8190, the largest whose arrays fit.
inline constexpr std::size_t kMostListNumbers = 8191;

// True when the dialogue's own number reader takes `text` whole, as written: at least one
// mantissa digit, none of its rules that read 0, nothing left over, and short enough for one
// answer line.
bool TakenAsWritten(std::string_view text);

// Why a list was refused.
struct ListRefusal {
  enum class Why { kNotANumber, kEmptyItem, kCount };
  Why why;
  std::string item;  // the text that is not a number
};

// The numbers of a LIST, as written: separated by blanks (spaces and tabs), or by a comma with
// blanks around it or not. Blanks before the first number and after the last are no item.
std::variant<std::vector<std::string>, ListRefusal> ReadList(std::string_view text);

enum class RunKind { kImpulse, kStep, kRamp, kFunction };
enum class RunResult { kTable, kPlot, kExtremes };

struct RunChoice {
  RunKind kind = RunKind::kStep;
  std::string slope;                     // M of a ramp
  std::vector<std::string> numerator;    // highest power first; may be shorter than B's
  std::vector<std::string> denominator;  // highest power first, at least one number
  std::string time_limit;
  bool accurate = false;
  RunResult result = RunResult::kTable;
};

// The answers of the dialogue for the run, in its order, each ended by Enter (a line feed, as
// when they are piped in), so that the program ends after the one run.
std::string RunAnswers(const RunChoice& run);

}  // namespace zorvant
