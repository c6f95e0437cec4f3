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
    "       zorvant --help | --version\n"
    "Computes the transient response of a linear system A(s)/B(s) to an impulse, a\n"
    "step, a ramp or a function of time, and shows it on a 25 x 80 text screen as a\n"
    "character plot, a table or its extremes. The answers are typed at the terminal,\n"
    "or read one a line from standard input when that is not a terminal; when\n"
    "standard output is not a terminal, it gets the transcript of the screen.\n"
    "\n"
    "Options:\n"
    "  --samples FILE  write every sample of each solve to FILE: a block per solve,\n"
    "                  '#' lines describing the run, then \"T<TAB>Y\" for each step\n"
    "  -h, --help      show this text and end\n"
    "  --version       show the version and end\n";

CommandLine Ends(std::string out, std::string err, int status) {
  CommandLine ends;
  ends.run = false;
  ends.out = std::move(out);
  ends.err = std::move(err);
  ends.status = status;
  return ends;
}

CommandLine Refused(std::string_view why) {
  return Ends("", "zorvant: " + std::string(why) + "\nTry 'zorvant --help'.\n", kExitUsage);
}
}  // namespace

CommandLine ReadCommandLine(std::span<const char* const> args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") return Ends(std::string(kUsage), "", 0);
    if (arg == "--version") return Ends("zorvant " + std::string(kVersion) + "\n", "", 0);
    if (arg == "--samples") {
      if (i + 1 == args.size()) return Refused("option '--samples' needs a file name");
      if (line.samples) return Refused("option '--samples' given more than once");
      line.samples = args[++i];
      continue;
    }
    return Refused("unknown option '" + std::string(arg) + "'");
  }
  return line;
}

}  // namespace zorvant
