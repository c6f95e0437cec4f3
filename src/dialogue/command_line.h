// The command line: zorvant [--samples FILE] [--input FORMULA] [-q], one run given by options
// (zorvant KIND --denominator=LIST --time-limit=T ...), zorvant --help (or -h), zorvant --version,
// read as GNU tools read theirs: --name=VALUE is --name VALUE, and "--" ends the options.
//
// Read before anything else is done, so that a request for the usage or the version, and a
// refusal, leave the terminal and every file alone.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formula/formula.h"
#include "state/ending.h"

namespace zorvant {

// The name of standard output as FILE of --samples.
inline constexpr std::string_view kStandardOutputName = "-";

struct CommandLine {
  bool run = true;                     // go on into the dialogue
  std::optional<std::string> samples;  // FILE of --samples
  std::optional<Formula> input;        // FORMULA of --input, read: the input of kind 4
  // A run given by options: the dialogue's answers, as keys; the keys of standard input without.
  std::optional<std::string> answers;
  bool quiet = false;  // -q or --quiet: no notes on standard error
  // When not running: the text for standard output (the usage, the version), the refusal for
  // standard error, and the ending.
  std::string out;
  std::optional<std::string> refusal;
  Ending ending = kNormalEnd;
};

// `args` without the program's own name. The arguments are read left to right and the first one
// that ends the program (a request for the usage or the version, or a refusal) decides; what a
// run still lacks is refused once they are all read.
CommandLine ReadCommandLine(std::span<const char* const> args);

// Where to read more, the line after a refusal.
inline constexpr std::string_view kRefusalHint = "Try 'zorvant --help'.";

}  // namespace zorvant
