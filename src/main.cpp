// zorvant: where the keys come from and where the picture goes, then the dialogue.
//
// Standard output a terminal: the picture is drawn there. Otherwise the transcript goes to
// standard output, and the picture is also drawn on standard input's terminal when there is one.
// Keys come from standard input: a terminal in raw mode, or a byte stream. The command line is
// read before anything else, and a refusal touches nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "dialogue/command_line.h"
#include "dialogue/driver.h"
#include "formula/formula.h"
#include "outputs/samples_file.h"
#include "outputs/transcript.h"
#include "state/ending.h"
#include "terminal/key_source.h"
#include "terminal/signals.h"
#include "terminal/standard_streams.h"
#include "terminal/terminal.h"
#include "terminal/terminal_guard.h"

namespace {
using namespace zorvant;

// Standard input's terminal opened for writing: standard input itself may be read-only.
int KeysTerminalForWriting() {
  const char* name = ttyname(STDIN_FILENO);
  const int fd = name != nullptr ? open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
  return fd >= 0 ? fd : STDIN_FILENO;
}

// Without the escape sequences of cursor addressing there is no picture to draw.
bool DumbTerminal() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term) == "dumb";
}

Ending Refuse(std::string_view message) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  return kFailureEnd;
}

// The usage, the version or a refusal; a text that cannot be written is a failure too.
Ending EndAtOnce(const CommandLine& line) {
  std::fputs(line.out.c_str(), stdout);
  std::fputs(line.err.c_str(), stderr);
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    return Refuse("zorvant: cannot write to standard output");
  }
  return line.ending;
}

// Where the keys come from and where the picture goes, as found at start.
struct Start {
  std::optional<std::string> samples;  // FILE of --samples
  std::optional<Formula> input;        // FORMULA of --input
  bool keys_from_terminal = false;
  bool picture_on_stdout = false;
  int picture_fd = -1;  // the terminal that shows the picture, -1 for none
};

// The command line, the standard streams and the picture's terminal, each looked at before
// anything is written: the ending when the program ends at once.
std::variant<Start, Ending> CheckTheStart(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(
      std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
  if (!line.run) return EndAtOnce(line);
  if (!OccupyClosedStandardStreams()) {
    return Refuse("zorvant: cannot write the transcript to standard output: " +
                  std::string(std::strerror(EBADF)));
  }
  Start start;
  start.samples = line.samples;
  start.input = line.input;
  start.keys_from_terminal = isatty(STDIN_FILENO) != 0;
  start.picture_on_stdout = isatty(STDOUT_FILENO) != 0;
  if (!start.keys_from_terminal && !start.picture_on_stdout) return start;
  if (DumbTerminal()) return Refuse("zorvant: the terminal (TERM=dumb) cannot show the picture");
  start.picture_fd = start.picture_on_stdout ? STDOUT_FILENO : KeysTerminalForWriting();
  // A terminal too small is refused before FILE of --samples is emptied.
  if (const std::string refusal = TerminalGuard::SizeRefusal(start.picture_fd); !refusal.empty()) {
    return Refuse(refusal);
  }
  return start;
}

// True when standard error is the terminal that shows the picture, where an error row is
// already in sight.
bool StandardErrorShowsThePicture(int picture_fd) {
  struct stat err = {};
  struct stat picture = {};
  return picture_fd >= 0 && isatty(STDERR_FILENO) != 0 && fstat(STDERR_FILENO, &err) == 0 &&
         fstat(picture_fd, &picture) == 0 && err.st_rdev == picture.st_rdev;
}

// What the run reads and writes; the members go in the reverse order, the terminal restored
// before the samples file closes.
struct Outputs {
  bool error_row_on_stderr = true;  // an error stop also tells standard error its row
  const Formula* input = nullptr;   // the input function of kind 4, when not FCN
  Console console;
  ProgramState state;
  std::unique_ptr<SamplesFile> samples;
  std::unique_ptr<Terminal> terminal;
  std::optional<TranscriptDisplay> transcript;
  std::optional<StreamKeySource> pipe_keys;
  StreamKeySource* keys = nullptr;  // the terminal's or the pipe's
};

// False, with the reason on standard error, when FILE of --samples cannot be made.
bool OpenOutputs(const Start& start, Outputs& out) {
  if (start.samples) {
    std::string error;
    out.samples = SamplesFile::Create(*start.samples, &error);
    if (!out.samples) {
      Refuse(error);
      return false;
    }
    out.console.samples = out.samples.get();
  }
  out.error_row_on_stderr = !StandardErrorShowsThePicture(start.picture_fd);
  if (start.input) out.input = &*start.input;
  InstallSignalHandlers();
  if (start.picture_fd >= 0) {
    out.terminal = Terminal::Open(start.keys_from_terminal ? STDIN_FILENO : -1, start.picture_fd);
  }
  if (!start.picture_on_stdout) out.console.Attach(out.transcript.emplace(STDOUT_FILENO));
  if (out.terminal) out.console.Attach(out.terminal->display());
  if (start.keys_from_terminal) {
    out.keys = &out.terminal->keys();
  } else {
    TerminalEvents* events = out.terminal ? &out.terminal->events() : nullptr;
    out.keys =
        &out.pipe_keys.emplace(STDIN_FILENO, KeyDecoder::Source::kPipe, AtEnd::kInputEnded, events);
  }
  out.console.keys = out.keys;
  return true;
}

Ending RunTheDialogue(Outputs& out) {
  try {
    return RunProgram(out.console, out.state, out.input);
  } catch (const OutputFailed&) {
    // An output failed while the displays finished: a signal that came first still decides.
    const int signal = TerminationSignal();
    return signal != 0 ? EndBySignal(signal) : kFailureEnd;
  }
}

// The terminal restored, the messages of the outputs that failed, then the ending: the exit
// status, or the death by the signal.
int Finish(Outputs& out, Ending ending) {
  if (out.terminal) out.terminal->Restore();
  // A signal that arrived after the last key wait, while the displays finished, ends the run
  // too; so does the picture's terminal found gone then.
  if (const int signal = TerminationSignal(); signal != 0 && ending.kind != EndingKind::kSignal) {
    ending = EndBySignal(signal);
  }
  for (const std::string* failure : {out.samples ? &out.samples->failure() : nullptr,
                                     out.transcript ? &out.transcript->failure() : nullptr,
                                     out.keys ? &out.keys->failure() : nullptr}) {
    if (failure != nullptr && !failure->empty()) Refuse(*failure);
  }
  // A script that checks the status can say why too.
  if (!out.console.error_row.empty() && out.error_row_on_stderr) {
    Refuse("zorvant: " + out.console.error_row);
  }
  if (ending == kInputEndedEnd) std::fprintf(stderr, "zorvant: input ended\n");
  // Dying by the signal lets a shell loop stop at one Ctrl-C; when the signal was ignored (a
  // hangup found by a read, under nohup) the status tells it instead.
  if (ending.kind == EndingKind::kSignal) DieBySignal(ending.signal);
  // The ending's signal was ignored at start, and another one came.
  if (const int signal = TerminationSignal(); signal != 0) DieBySignal(signal);
  return ExitStatus(ending);
}

// Every way out returns here, and the terminal is restored on each (an exception on its way out
// to main).
int Run(int argc, char** argv) {
  const std::variant<Start, Ending> start = CheckTheStart(argc, argv);
  if (const Ending* ending = std::get_if<Ending>(&start)) return ExitStatus(*ending);
  Outputs outputs;
  if (!OpenOutputs(std::get<Start>(start), outputs)) return ExitStatus(kFailureEnd);
  return Finish(outputs, RunTheDialogue(outputs));
}
}  // namespace

int main(int argc, char** argv) {
  // Unwinding to here has restored the terminal on the way.
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zorvant: internal error: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "zorvant: internal error: unknown exception\n");
  }
  return ExitStatus(kInternalErrorEnd);
}
