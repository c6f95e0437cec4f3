/*
 * Turns the argument words into one CommandLine value, without printing or opening anything
 * itself. A single left-to-right pass either fills in the samples file and lets the run go on, or
 * returns at once with the text and ending of a help, version or refusal result. Because the first
 * deciding word wins, "--help --bogus" shows the usage, while "--bogus --help" is refused.
 */
#include "dialogue/command_line.h"

#include <string>
#include <string_view>
#include <utility>

#include "state/version.h"

namespace zorvant {

namespace {
// Every line fits a terminal of 80 columns.
constexpr std::string_view kUsage =
    "Usage: zorvant [--samples FILE]\n"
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
    "  -h, --help      show this text and end\n"
    "  --version       show the version and end\n"
    "  --              end the options (nothing may follow)\n"
    "\n"
    "The dialogue, the keys and the exit statuses: zorvant(1).\n";

CommandLine Ends(std::string out, std::string err, Ending ending) {
  CommandLine ends;
  ends.run = false;
  ends.out = std::move(out);
  ends.err = std::move(err);
  ends.ending = ending;
  return ends;
}

CommandLine Refused(std::string_view why) {
  return Ends("", "zorvant: " + std::string(why) + "\nTry 'zorvant --help'.\n", kUsageEnd);
}
}  // namespace

CommandLine ReadCommandLine(std::span<const char* const> args) {
  constexpr std::string_view kSamples = "--samples";
  CommandLine line;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // The program takes no operands: whatever follows "--" is refused like an unknown option.
    if (!options_ended && arg == "--") {
      // A second "--" no longer matches the test above, so it is refused as well.
      options_ended = true;
      continue;
    }
    if (options_ended) return Refused("unknown option '" + std::string(arg) + "'");
    if (arg == "--help" || arg == "-h") return Ends(std::string(kUsage), "", kNormalEnd);
    if (arg == "--version") return Ends("zorvant " + std::string(kVersion) + "\n", "", kNormalEnd);
    // "--samples=out.txt" has '=' at index 9, just past the name. "--samplesX" fails this test and
    // ends up as an unknown option.
    const bool attached =
        arg.starts_with(kSamples) && arg.size() > kSamples.size() && arg[kSamples.size()] == '=';
    if (arg == kSamples || attached) {
      // In "--samples FILE" the word after it is the file, whatever it looks like.
      if (!attached && i + 1 == args.size()) {
        return Refused("option '--samples' needs a file name");
      }
      // Tests whether a value is present, not its text, so an empty name from "--samples=" also
      // counts as given.
      if (line.samples) return Refused("option '--samples' given more than once");
      // The attached name starts at index 10, after the '='. The separate form advances `i`, so
      // the file name is not read again as an option.
      line.samples = attached ? std::string(arg.substr(kSamples.size() + 1)) : args[++i];
      continue;
    }
    return Refused("unknown option '" + std::string(arg) + "'");
  }
  return line;
}

}  // namespace zorvant
