// zorvant: where the keys come from and where the picture goes, then the dialogue.
//
// Standard output a terminal: the picture is drawn there. Otherwise the transcript goes to
// standard output, and the picture is also drawn on standard input's terminal when there is one.
// Keys come from standard input: a terminal in raw mode, or a byte stream. The command line is
// read before anything else, and a refusal touches nothing.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/output_failed.h"
#include "dialogue/command_line.h"
#include "dialogue/driver.h"
#include "outputs/samples_file.h"
#include "outputs/transcript.h"
#include "terminal/key_source.h"
#include "terminal/signals.h"
#include "terminal/standard_streams.h"
#include "terminal/terminal.h"

namespace {
constexpr int kExitInternalError = 70;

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

// The usage, the version or a refusal; a text that cannot be written is a failure too.
int EndAtOnce(const zorvant::CommandLine& line) {
  std::fputs(line.out.c_str(), stdout);
  std::fputs(line.err.c_str(), stderr);
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "zorvant: cannot write to standard output\n");
    return zorvant::kExitErrorStop;
  }
  return line.status;
}

// The program from its command line to its end; every way out returns here, and the terminal
// is restored on each (an exception on its way out to main).
int Run(int argc, char** argv) {
  using namespace zorvant;
  const CommandLine line = ReadCommandLine(
      std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
  if (!line.run) return EndAtOnce(line);
  if (!OccupyClosedStandardStreams()) {
    std::fprintf(stderr, "zorvant: cannot write the transcript to standard output\n");
    return kExitErrorStop;
  }

  const bool keys_from_terminal = isatty(STDIN_FILENO) != 0;
  const bool picture_on_stdout = isatty(STDOUT_FILENO) != 0;
  if ((picture_on_stdout || keys_from_terminal) && DumbTerminal()) {
    std::fprintf(stderr, "zorvant: the terminal (TERM=dumb) cannot show the picture\n");
    return kExitErrorStop;
  }

  // A terminal too small is refused before FILE of --samples is emptied.
  const bool picture_on_terminal = picture_on_stdout || keys_from_terminal;
  const int picture_fd = !picture_on_terminal ? -1
                         : picture_on_stdout  ? STDOUT_FILENO
                                              : KeysTerminalForWriting();
  if (const std::string refusal = picture_fd >= 0 ? Terminal::SizeRefusal(picture_fd) : "";
      !refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return kExitErrorStop;
  }

  Console console;
  std::unique_ptr<SamplesFile> samples;
  if (line.samples) {
    std::string error;
    samples = SamplesFile::Create(*line.samples, &error);
    if (!samples) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return kExitErrorStop;
    }
    console.samples = samples.get();
  }
  ProgramState state;
  InstallSignalHandlers();

  std::unique_ptr<Terminal> terminal;
  if (picture_on_terminal) {
    std::string error;
    terminal = Terminal::Open(keys_from_terminal ? STDIN_FILENO : -1, picture_fd, &error);
    if (!terminal) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return kExitErrorStop;
    }
  }

  std::optional<TranscriptDisplay> transcript;
  if (!picture_on_stdout) console.Attach(transcript.emplace(STDOUT_FILENO));
  if (terminal) console.Attach(terminal->display());

  std::optional<StreamKeySource> pipe_keys;
  if (keys_from_terminal) {
    console.keys = &terminal->keys();
  } else {
    console.keys = &pipe_keys.emplace(STDIN_FILENO, KeyDecoder::Source::kPipe, AtEnd::kInputEnded,
                                      terminal ? &terminal->events() : nullptr);
  }

  int status = kExitNormal;
  try {
    status = RunProgram(console, state);
  } catch (const OutputFailed&) {
    // An output failed while the displays finished: a signal that came first still decides.
    const int signal = TerminationSignal();
    status = signal != 0 ? kExitSignalBase + signal : kExitErrorStop;
  }
  if (terminal) terminal->Restore();
  for (const std::string* failure :
       {samples ? &samples->failure() : nullptr, transcript ? &transcript->failure() : nullptr}) {
    if (failure != nullptr && !failure->empty()) std::fprintf(stderr, "%s\n", failure->c_str());
  }
  if (status == kExitInputEnded) std::fprintf(stderr, "zorvant: input ended\n");
  // Dying by the signal lets a shell loop stop at one Ctrl-C; when the signal was ignored (a
  // hangup found by a read, under nohup) the status tells it instead.
  if (status > kExitSignalBase) DieBySignal(status - kExitSignalBase);
  // One that arrived after the last key wait, while the displays finished.
  if (const int signal = TerminationSignal(); signal != 0) DieBySignal(signal);
  return status;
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
  return kExitInternalError;
}
