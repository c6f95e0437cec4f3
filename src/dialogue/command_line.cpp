/*
 * Turns the program's arguments into a CommandLine or a refusal, with one constant table behind
 * both the parser and the option list of the usage. ReadCommandLine walks the words: ReadOption
 * matches a word to a table row, the loop applies the rules on repeats and groups, and Take stores
 * the value in the CommandLine or in a Given, which collects the run. After the last word,
 * RunLacks checks that a run given by options is complete, and RunAnswers makes its dialogue
 * answers. Take and RunLacks pass a refusal back as text, and the loop's caller gets it through
 * Refused.
 */
#include "dialogue/command_line.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "dialogue/run_options.h"
#include "state/version.h"

namespace zorvant {

namespace {
// The order of these values has no meaning: rows are found by name, and repeats are tracked by
// position in kOptions. A new value needs a row there before the parser accepts it.
enum class Option : uint8_t {
  kSamples,
  kInput,
  kImpulse,
  kStep,
  kRamp,
  kFunction,
  kNumerator,
  kDenominator,
  kTimeLimit,
  kFast,
  kAccurate,
  kPlot,
  kTable,
  kExtremes,
  kQuiet,
  kHelp,
  kVersion,
  kEndOfOptions,
};

// What an option takes after it, and what its refusal says when that is missing.
enum class Takes : uint8_t { kNothing, kFile, kFormula, kNumber, kList };

// Options of one group exclude each other.
enum class Group : uint8_t { kNone, kKind, kSpeed, kResult };

// Adding a row makes an option parse and appear under "Options:", but its effect still has to be
// written, for example in Take, KindOf or ResultOf.
struct OptionRow {
  Option option;
  std::string_view name;   // "--samples"
  std::string_view alias;  // a short name ("-h"), or empty
  Takes takes;
  std::string_view value;  // the value's name in the usage: FILE, LIST
  Group group;
  // One such option is enough to make ReadCommandLine demand a complete run: "--plot" alone is
  // refused for lack of a kind, while "-q" alone leaves the answers to the dialogue.
  bool of_a_run;          // an option only a run given by options takes
  std::string_view help;  // the usage's lines, '\n' between them, each at most 61 characters
};

// Every option, in the usage's order: the parser reads this table and the usage is made from it.
constexpr std::array kOptions = {
    OptionRow{Option::kSamples, "--samples", "", Takes::kFile, "FILE", Group::kNone, false,
              "write every sample of each solve to FILE: a block per solve,\n"
              "'#' lines describing the run, then \"T<TAB>Y\" for each sample;\n"
              "FILE '-' is standard output, instead of the transcript"},
    OptionRow{Option::kInput, "--input", "", Takes::kFormula, "FORMULA", Group::kNone, false,
              "the input of kind 4 as a formula of the time T, such as\n"
              "'sin(T)' or 'step(T) - step(T - 1)': numbers, T, PI,\n"
              "+ - * / ^ and the functions below; instead of the compiled\n"
              "function FCN"},
    OptionRow{Option::kImpulse, "--impulse", "", Takes::kNothing, "", Group::kKind, true,
              "KIND: one run, the response to an impulse"},
    OptionRow{Option::kStep, "--step", "", Takes::kNothing, "", Group::kKind, true,
              "KIND: one run, the response to a step"},
    OptionRow{Option::kRamp, "--ramp", "", Takes::kNumber, "M", Group::kKind, true,
              "KIND: one run, the response to a ramp of slope M"},
    OptionRow{Option::kFunction, "--function", "", Takes::kNothing, "", Group::kKind, true,
              "KIND: one run, the response to the input of kind 4"},
    OptionRow{Option::kNumerator, "--numerator", "", Takes::kList, "LIST", Group::kNone, true,
              "A(s), the highest power first (1 without it); a list\n"
              "shorter than the denominator's lacks the highest powers"},
    OptionRow{Option::kDenominator, "--denominator", "", Takes::kList, "LIST", Group::kNone, true,
              "B(s), the highest power first: 1 to 8191 numbers, one more\n"
              "than the order"},
    OptionRow{Option::kTimeLimit, "--time-limit", "", Takes::kNumber, "T", Group::kNone, true,
              "the time limit of the run"},
    OptionRow{Option::kFast, "--fast", "", Takes::kNothing, "", Group::kSpeed, true,
              "100 steps (without --accurate too)"},
    OptionRow{Option::kAccurate, "--accurate", "", Takes::kNothing, "", Group::kSpeed, true,
              "1000 steps"},
    OptionRow{Option::kPlot, "--plot", "", Takes::kNothing, "", Group::kResult, true,
              "show the character plot"},
    OptionRow{Option::kTable, "--table", "", Takes::kNothing, "", Group::kResult, true,
              "show the table and the extremes (without --plot or\n"
              "--extremes too)"},
    OptionRow{Option::kExtremes, "--extremes", "", Takes::kNothing, "", Group::kResult, true,
              "show only the maximum and the minimum"},
    OptionRow{Option::kQuiet, "--quiet", "-q", Takes::kNothing, "", Group::kNone, false,
              "write no notes on standard error (what the numbers are\n"
              "worth: zorvant(1), NOTES)"},
    OptionRow{Option::kHelp, "--help", "-h", Takes::kNothing, "", Group::kNone, false,
              "show this text and end"},
    OptionRow{Option::kVersion, "--version", "", Takes::kNothing, "", Group::kNone, false,
              "show the version and end"},
    OptionRow{Option::kEndOfOptions, "--", "", Takes::kNothing, "", Group::kNone, false,
              "end the options (nothing may follow)"},
};

// Written by hand, unlike the option list, so a change to kOptions does not reach it and the two
// must be kept in step.
constexpr std::string_view kSynopsis =
    "Usage: zorvant [--samples FILE] [--input FORMULA] [-q]\n"
    "       zorvant KIND --denominator=LIST --time-limit=T [--numerator=LIST]\n"
    "               [--fast | --accurate] [--plot | --table | --extremes]\n"
    "               [--samples FILE] [--input FORMULA] [-q]\n"
    "       zorvant -h | --help\n"
    "       zorvant --version\n"
    "Computes the transient response of a linear system A(s)/B(s) to an impulse, a\n"
    "step, a ramp or a function of time, and shows it on a 25 x 80 text screen as a\n"
    "character plot, a table or its extremes. The answers are typed at the terminal,\n"
    "or read one a line from standard input when that is not a terminal; when\n"
    "standard output is not a terminal, it gets the transcript of the screen.\n"
    "With KIND the options give the answers of one run: the transcript goes to\n"
    "standard output, and standard input is not read.\n";

constexpr std::string_view kAfterOptions =
    "A LIST holds numbers between blanks or commas: '1 0.4 1' or '1,0.4,1'; each\n"
    "must be read whole as the dialogue reads a number (2, -0.5, 1E-3, &H1F).\n";

constexpr std::string_view kExample =
    "\n"
    "For example, the step response of 1/(s^2 + 0.4 s + 1) as a table, and its\n"
    "samples drawn by gnuplot:\n"
    "  zorvant --step --denominator='1 0.4 1' --time-limit=30 --accurate\n"
    "  zorvant --step --denominator='1 0.4 1' --time-limit=30 --accurate \\\n"
    "    --samples - | gnuplot -e \"set terminal dumb; plot '-' using 1:2 with lines\"\n"
    "\n"
    "The dialogue, the keys and the exit statuses: zorvant(1).\n";

// A head of up to 16 characters shares its line with the help, with at least two blanks between.
// Help lines of at most 61 characters then make lines of at most 18 + 61 = 79.
constexpr std::size_t kHelpColumn = 18;

// "  --samples FILE, --samples=FILE", "  -h, --help".
std::string OptionHead(const OptionRow& row) {
  std::string head = "  ";
  if (!row.alias.empty()) head += std::string(row.alias) + ", ";
  head += row.name;
  if (row.takes != Takes::kNothing) {
    head +=
        " " + std::string(row.value) + ", " + std::string(row.name) + "=" + std::string(row.value);
  }
  return head;
}

// The words after `label`, wrapped to lines of at most 79 characters, each later line indented.
std::string Wrapped(std::string_view label, const std::vector<std::string_view>& words) {
  std::string text(label);
  std::size_t line_start = 0;
  for (const std::string_view word : words) {
    // The 1 is the blank before the word. On a line of 75 characters a word of 3 makes 79 and
    // stays; on a line of 76 it makes 80 and starts a new line.
    if (text.size() - line_start + 1 + word.size() > 79) {
      text += "\n";
      line_start = text.size();
      // This blank and the one put before each word indent later lines by two. Words are not
      // split, so one longer than 77 characters would overrun the limit.
      text += " ";
    }
    text += " " + std::string(word);
  }
  return text + "\n";
}

std::string Usage() {
  std::string usage(kSynopsis);
  usage += "\nOptions:\n";
  for (const OptionRow& row : kOptions) {
    std::string head = OptionHead(row);
    // A short head and its first line of help share a line.
    head += head.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - head.size(), ' ')
                                           : "\n" + std::string(kHelpColumn, ' ');
    std::string_view help = row.help;
    // Each '\n' inside the help is followed by the indentation of the next line. The last piece is
    // added after the loop, so a help text ending in '\n' would leave a line of blanks in the
    // usage.
    for (std::size_t end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
      head += std::string(help.substr(0, end)) + "\n" + std::string(kHelpColumn, ' ');
      help.remove_prefix(end + 1);
    }
    usage += head + std::string(help) + "\n";
  }
  usage += "\n";
  usage += Wrapped("The functions of FORMULA:", FormulaFunctionNames());
  usage += kAfterOptions;
  usage += kExample;
  return usage;
}

CommandLine Ends(std::string out) {
  CommandLine ends;
  ends.run = false;
  ends.out = std::move(out);
  return ends;
}

// `why` may view a temporary string, as in several calls from ReadCommandLine, because it is
// copied before the call returns.
CommandLine Refused(std::string_view why) {
  CommandLine refused;
  refused.run = false;
  refused.refusal = std::string(why);
  refused.ending = kUsageEnd;
  return refused;
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// What a refusal says an option lacks.
std::string_view Needs(Takes takes) {
  switch (takes) {
    case Takes::kFile:
      return "a file name";
    case Takes::kFormula:
      return "a formula";
    case Takes::kNumber:
      return "a number";
    case Takes::kList:
      return "1 to 8191 numbers";
    case Takes::kNothing:
      break;
  }
  return "nothing";
}

// The word at `i` as an option of the table: "--name VALUE" (the next word is the value,
// whatever it looks like; `i` moves past it), "--name=VALUE", or an option that takes nothing.
struct OptionWord {
  const OptionRow* row = nullptr;  // none: not an option of the table
  bool missing = false;            // "--name" was the last word
  // A view into the argument itself. "--ramp=" gives an empty value with `missing` false, so the
  // check of the value has to judge it.
  std::string_view value;
};
OptionWord ReadOption(std::span<const char* const> args, std::size_t& i) {
  const std::string_view arg = args[i];
  for (const OptionRow& row : kOptions) {
    if (arg == row.name || (!row.alias.empty() && arg == row.alias)) {
      if (row.takes == Takes::kNothing) return {&row, false, {}};
      if (i + 1 == args.size()) return {&row, true, {}};
      // Moves the caller's index too, so that the loop does not read the value as an option: in
      // "--ramp -2" the word "-2" is the value.
      return {&row, false, args[++i]};
    }
    // The '=' must stand right after the name, so "--inputs=x" does not match "--input". Later '='
    // signs belong to the value: "--samples=a=b" names the file "a=b". A short name has no such
    // form.
    if (row.takes != Takes::kNothing && arg.starts_with(row.name) && arg.size() > row.name.size() &&
        arg[row.name.size()] == '=') {
      return {&row, false, arg.substr(row.name.size() + 1)};
    }
  }
  return {};
}

// What the options said so far.
struct Given {
  // Indexed by Group, hence 4 entries for its 4 values; the entry of kNone stays null. A new group
  // needs a larger array.
  std::array<const OptionRow*, 4> of_group{};  // the option given of each group
  std::array<bool, kOptions.size()> seen{};
  bool of_a_run = false;
  RunChoice run;
  bool numerator = false;
  bool denominator = false;
  bool time_limit = false;
};

// Meant for a row of the kKind group. --step takes the default branch, so a new kind without a
// case here would silently run as a step.
RunKind KindOf(Option option) {
  switch (option) {
    case Option::kImpulse:
      return RunKind::kImpulse;
    case Option::kRamp:
      return RunKind::kRamp;
    case Option::kFunction:
      return RunKind::kFunction;
    default:
      break;
  }
  return RunKind::kStep;
}

// --table takes the default branch. Without a result option this is not called, and the initial
// value in RunChoice stands.
RunResult ResultOf(Option option) {
  switch (option) {
    case Option::kPlot:
      return RunResult::kPlot;
    case Option::kExtremes:
      return RunResult::kExtremes;
    default:
      break;
  }
  return RunResult::kTable;
}

// The refusal of a number or a list of `row`, or none, the value kept in `given`.
std::optional<std::string> TakeRunValue(const OptionRow& row, std::string_view value,
                                        Given& given) {
  // Two rows take a number, --ramp and --time-limit. The choice below sends whatever is not --ramp
  // to the time limit, so a third such option needs its own case.
  if (row.takes == Takes::kNumber) {
    if (!TakenAsWritten(value)) {
      return "option '" + std::string(row.name) + "': " + Quoted(value) + " is not a number";
    }
    (row.option == Option::kRamp ? given.run.slope : given.run.time_limit) = value;
    given.time_limit = given.time_limit || row.option == Option::kTimeLimit;
    return std::nullopt;
  }
  std::variant<std::vector<std::string>, ListRefusal> list = ReadList(value);
  if (const auto* refusal = std::get_if<ListRefusal>(&list)) {
    const std::string option = "option '" + std::string(row.name) + "'";
    // A bad number is quoted alone, but an empty item has nothing to show, so there the whole
    // value is quoted. A wrong count leaves the switch for the general message after it.
    switch (refusal->why) {
      case ListRefusal::Why::kNotANumber:
        return option + ": " + Quoted(refusal->item) + " is not a number";
      case ListRefusal::Why::kEmptyItem:
        return option + ": " + Quoted(value) + " has an empty item";
      case ListRefusal::Why::kCount:
        break;
    }
    return option + " needs " + std::string(Needs(Takes::kList));
  }
  // A refusal has returned by now, so std::get<0> cannot throw. The else branch means
  // --denominator, the one other row that takes a list.
  if (row.option == Option::kNumerator) {
    given.run.numerator = std::move(std::get<0>(list));
    given.numerator = true;
  } else {
    given.run.denominator = std::move(std::get<0>(list));
    given.denominator = true;
  }
  return std::nullopt;
}

// The option of `row` and its value taken into `line` and `given`; the refusal, or none.
std::optional<std::string> Take(const OptionRow& row, std::string_view value, CommandLine& line,
                                Given& given) {
  switch (row.takes) {
    case Takes::kFile:
      line.samples = std::string(value);
      return std::nullopt;
    case Takes::kFormula: {
      // Read at once, whatever kind is chosen later: a refusal touches nothing.
      std::variant<Formula, FormulaRefusal> read = ReadFormula(value);
      if (const auto* refusal = std::get_if<FormulaRefusal>(&read)) {
        return RefusalMessage(value, *refusal);
      }
      // Kept whatever the kind: --input beside --step is accepted, and without a KIND the formula
      // is there if the dialogue chooses kind 4.
      line.input.emplace(std::move(std::get<Formula>(read)));
      return std::nullopt;
    }
    case Takes::kNumber:
    case Takes::kList:
      return TakeRunValue(row, value, given);
    case Takes::kNothing:
      break;
  }
  // The || keeps a flag set when other flags follow, as in "-q --step". --fast stores nothing
  // here; it fills the speed group, so that --accurate beside it is refused. --impulse, --step and
  // --function store nothing either: the kind is read from of_group after the loop.
  line.quiet = line.quiet || row.option == Option::kQuiet;
  given.run.accurate = given.run.accurate || row.option == Option::kAccurate;
  if (row.group == Group::kResult) given.run.result = ResultOf(row.option);
  return std::nullopt;
}

// What a run given by options still lacks, once every word is read; none when nothing does.
std::optional<std::string> RunLacks(const Given& given) {
  const OptionRow* kind = given.of_group[static_cast<std::size_t>(Group::kKind)];
  if (kind == nullptr) return "a run needs --impulse, --step, --ramp or --function";
  if (!given.denominator) return "a run needs --denominator";
  if (!given.time_limit) return "a run needs --time-limit";
  // Equal counts pass; '1 2 3' over '1 1' is 3 > 2 and refused. Without --numerator the list is
  // the single "1" set by ReadCommandLine, which also counts as one number.
  if (given.run.numerator.size() > given.run.denominator.size()) {
    return "--numerator has more numbers than --denominator";
  }
  return std::nullopt;
}
}  // namespace

CommandLine ReadCommandLine(std::span<const char* const> args) {
  CommandLine line;
  Given given;
  given.run.numerator = {"1"};
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // The program takes no operands: whatever follows "--" is refused like an unknown option.
    const OptionWord word = options_ended ? OptionWord{} : ReadOption(args, i);
    if (word.row == nullptr) return Refused("unknown option " + Quoted(arg));
    const OptionRow& row = *word.row;
    if (row.option == Option::kEndOfOptions) {
      // From here on ReadOption is not asked, so even "--help" or a second "--" is refused as
      // unknown.
      options_ended = true;
      continue;
    }
    // Ends the reading at once: "--help --bogus" shows the usage, while "--bogus --help" is
    // refused.
    if (row.option == Option::kHelp) return Ends(Usage());
    if (row.option == Option::kVersion) return Ends("zorvant " + std::string(kVersion) + "\n");
    const std::string option = "option " + Quoted(row.name);
    // An empty file name is no name: no file could ever have it.
    if (word.missing || (row.takes == Takes::kFile && word.value.empty())) {
      return Refused(option + " needs " + std::string(Needs(row.takes)));
    }
    // The index comes from the row's address, so `row` must stay a reference into kOptions; a copy
    // would make the subtraction meaningless.
    auto& seen = given.seen[static_cast<std::size_t>(&row - kOptions.data())];
    // A flag that chooses nothing among others says the same thing again: -q -q is -q.
    const bool may_repeat = row.option == Option::kQuiet;
    // Tested before the group, so that "--step --step" is reported as a repeat and not as --step
    // conflicting with itself.
    if (seen && !may_repeat) return Refused(option + " given more than once");
    seen = true;
    if (row.group != Group::kNone) {
      // A reference to the stored pointer, so that the assignment below is kept in `given`. For
      // "--fast --accurate" it holds the row of --fast when --accurate arrives.
      const OptionRow*& of_group = given.of_group[static_cast<std::size_t>(row.group)];
      if (of_group != nullptr) {
        return Refused(std::string(of_group->name) + " and " + std::string(row.name) +
                       " both given");
      }
      of_group = &row;
    }
    given.of_a_run = given.of_a_run || row.of_a_run;
    if (std::optional<std::string> refusal = Take(row, word.value, line, given)) {
      return Refused(*refusal);
    }
  }
  if (given.of_a_run) {
    if (std::optional<std::string> lacks = RunLacks(given)) return Refused(*lacks);
    // The kind's entry can be dereferenced because RunLacks has just refused a null one; this line
    // must stay after that check.
    given.run.kind = KindOf(given.of_group[static_cast<std::size_t>(Group::kKind)]->option);
    line.answers = RunAnswers(given.run);
  }
  return line;
}

}  // namespace zorvant
