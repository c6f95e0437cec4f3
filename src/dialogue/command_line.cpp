#include "dialogue/command_line.h"

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "state/version.h"

namespace zorvant {

namespace {
// Every line fits a terminal of 80 columns.
constexpr std::string_view kUsage =
    "Usage: zorvant [--samples FILE] [--input FORMULA]\n"
    "       zorvant -h | --help\n"
    "       zorvant --version\n"
    "Computes the transient response of a linear system A(s)/B(s) to an impulse, a\n"
    "step, a ramp or a function of time, and shows it on a 25 x 80 text screen as a\n"
    "character plot, a table or its extremes. The answers are typed at the terminal,\n"
    "or read one a line from standard input when that is not a terminal; when\n"
    "standard output is not a terminal, it gets the transcript of the screen.\n"
    "\n"
    "Options:\n"
    "  --samples FILE, --samples=FILE\n"
    "                  write every sample of each solve to FILE: a block per solve,\n"
    "                  '#' lines describing the run, then \"T<TAB>Y\" for each step\n"
    "  --input FORMULA, --input=FORMULA\n"
    "                  the input of kind 4 as a formula of the time T, such as\n"
    "                  'sin(T)' or 'step(T) - step(T - 1)': numbers, T, PI,\n"
    "                  + - * / ^, sin cos tan atan exp log sqrt abs floor step\n"
    "                  min max; instead of the compiled function FCN\n"
    "  -h, --help      show this text and end\n"
    "  --version       show the version and end\n"
    "  --              end the options (nothing may follow)\n"
    "\n"
    "The dialogue, the keys and the exit statuses: zorvant(1).\n";

CommandLine Ends(std::string out) {
  CommandLine ends;
  ends.run = false;
  ends.out = std::move(out);
  return ends;
}

CommandLine Refused(std::string_view why) {
  CommandLine refused;
  refused.run = false;
  refused.refusal = "zorvant: " + std::string(why);
  refused.ending = kUsageEnd;
  return refused;
}

// What an option with a value makes of the word at `i`: "--name VALUE" (the next word is the
// value, whatever it looks like; `i` moves past it) or "--name=VALUE".
struct OptionWord {
  bool matches = false;
  bool missing = false;  // "--name" was the last word
  std::string_view value;
};
OptionWord ReadOption(std::string_view name, std::span<const char* const> args, std::size_t& i) {
  const std::string_view arg = args[i];
  if (arg == name) {
    if (i + 1 == args.size()) return {true, true, {}};
    return {true, false, args[++i]};
  }
  if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
    return {true, false, arg.substr(name.size() + 1)};
  }
  return {};
}
}  // namespace

CommandLine ReadCommandLine(std::span<const char* const> args) {
  CommandLine line;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // The program takes no operands: whatever follows "--" is refused like an unknown option.
    if (!options_ended && arg == "--") {
      options_ended = true;
      continue;
    }
    if (options_ended) return Refused("unknown option '" + std::string(arg) + "'");
    if (arg == "--help" || arg == "-h") return Ends(std::string(kUsage));
    if (arg == "--version") return Ends("zorvant " + std::string(kVersion) + "\n");
    if (const OptionWord file = ReadOption("--samples", args, i); file.matches) {
      if (file.missing) return Refused("option '--samples' needs a file name");
      if (line.samples) return Refused("option '--samples' given more than once");
      line.samples = std::string(file.value);
      continue;
    }
    if (const OptionWord formula = ReadOption("--input", args, i); formula.matches) {
      if (formula.missing) return Refused("option '--input' needs a formula");
      if (line.input) return Refused("option '--input' given more than once");
      // Read at once, whatever kind is chosen later: a refusal touches nothing.
      std::variant<Formula, FormulaRefusal> read = ReadFormula(formula.value);
      if (const auto* refusal = std::get_if<FormulaRefusal>(&read)) {
        return Refused("input function '" + std::string(formula.value) + "': " + refusal->reason);
      }
      line.input.emplace(std::move(std::get<Formula>(read)));
      continue;
    }
    return Refused("unknown option '" + std::string(arg) + "'");
  }
  return line;
}

std::vector<std::string> RefusalMessages(const CommandLine& line) {
  if (!line.refusal) return {};
  return {*line.refusal, "Try 'zorvant --help'."};
}

}  // namespace zorvant
