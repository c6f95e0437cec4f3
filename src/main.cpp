// zorvant: where the keys come from and where the picture goes, then the dialogue.
//
// Standard output a terminal: the picture is drawn there. Otherwise the transcript goes to
// standard output, and the picture is also drawn on standard input's terminal when there is one.
// Keys come from standard input: a terminal in raw mode, or a byte stream. A run given by options
// takes its keys from them instead, and draws no picture. With --samples -, the samples go to
// standard output in place of the transcript. The command line is read before anything else,
// and a refusal touches nothing.
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>

#include "dialogue/command_line.h"
#include "dialogue/driver.h"
#include "dialogue/run_end.h"
#include "formula/formula.h"
#include "outputs/end_at_once.h"
#include "outputs/samples_file.h"
#include "outputs/standard_error.h"
#include "outputs/standard_error_notes.h"
#include "outputs/transcript.h"
#include "state/ending.h"
#include "terminal/answer_keys.h"
#include "terminal/key_source.h"
#include "terminal/picture_terminal.h"
#include "terminal/signal_end.h"
#include "terminal/signals.h"
#include "terminal/standard_streams.h"
#include "terminal/terminal.h"

namespace {
using namespace zorvant;

// Where the keys come from and where the picture goes, as found at start.
struct Start {
  std::optional<std::string> samples;  // FILE of --samples
  std::optional<Formula> input;        // FORMULA of --input
  std::optional<std::string> answers;  // the keys of a run given by options
  bool samples_on_stdout = false;      // --samples -
  bool quiet = false;                  // -q: no notes on standard error
  bool keys_from_terminal = false;
  bool picture_on_stdout = false;
  int picture_fd = -1;  // the terminal that shows the picture, -1 for none
};

// The command line, the standard streams and the picture's terminal, each looked at before
// anything is written: the ending when the program ends at once.
std::variant<Start, Ending> CheckTheStart(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(
      std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
  if (!line.run) return EndAtOnce(line.out, line.refusal, kRefusalHint, line.ending);
  // A run given by options neither reads standard input nor draws a picture.
  const bool dialogue = !line.answers;
  const ClosedStreams closed = OccupyClosedStandardStreams();
  std::optional<std::string> refusal;
  if (closed.input && dialogue) {
    refusal = KeysUnreadable(EBADF);
  }
  Start start;
  start.samples = line.samples;
  start.input = line.input;
  start.answers = line.answers;
  start.samples_on_stdout = line.samples == kStandardOutputName;
  if (!refusal && closed.output) {
    // Standard output holds the samples in place of the transcript with --samples -.
    refusal = start.samples_on_stdout ? SamplesUnwritable(EBADF) : TranscriptUnwritable(EBADF);
  }
  start.keys_from_terminal = dialogue && isatty(STDIN_FILENO) != 0;
  start.picture_on_stdout = dialogue && isatty(STDOUT_FILENO) != 0;
  if (!refusal && start.samples_on_stdout && start.picture_on_stdout) {
    refusal = "'-' is the terminal that shows the picture";
  }
  start.quiet = line.quiet;
  if (!refusal && (start.keys_from_terminal || start.picture_on_stdout)) {
    // Before FILE of --samples is emptied.
    PictureTerminal picture = FindPictureTerminal(start.picture_on_stdout);
    start.picture_fd = picture.fd;
    refusal = std::move(picture.refusal);
  }
  if (!refusal) return start;
  TellStandardError(*refusal);
  return kFailureEnd;
}

// The outputs and the key source the console is wired to; the members go in the reverse order,
// the terminal restored before the samples file closes.
struct Wiring {
  std::optional<StandardErrorNotes> notes;
  std::unique_ptr<SamplesFile> samples;
  std::unique_ptr<Terminal> terminal;
  std::optional<TranscriptDisplay> transcript;
  std::optional<StreamKeySource> pipe_keys;
  std::optional<AnswerKeySource> answer_keys;
};

// Wires the console to the outputs and the keys `start` found. Throws OutputFailed when FILE of
// --samples cannot be made; nothing is drawn before. Notes wait for the end where standard error
// is the picture's terminal (`notes_held`).
void Wire(const Start& start, bool notes_held, Wiring& wiring, Console& console) {
  using Mode = StandardErrorNotes::Mode;
  console.notes = &wiring.notes.emplace(start.quiet  ? Mode::kQuiet
                                        : notes_held ? Mode::kHeld
                                                     : Mode::kAsTheyArise);
  if (start.samples) {
    wiring.samples = start.samples_on_stdout ? SamplesFile::OnStandardOutput()
                                             : SamplesFile::Create(*start.samples);
    console.samples = wiring.samples.get();
  }
  InstallSignalHandlers();
  if (start.picture_fd >= 0) {
    wiring.terminal =
        Terminal::Open(start.keys_from_terminal ? STDIN_FILENO : -1, start.picture_fd);
  }
  if (!start.picture_on_stdout && !start.samples_on_stdout) {
    console.Attach(wiring.transcript.emplace(STDOUT_FILENO));
  }
  if (wiring.terminal) console.Attach(wiring.terminal->display());
  if (start.answers) {
    console.keys = &wiring.answer_keys.emplace(*start.answers);
  } else if (start.keys_from_terminal) {
    console.keys = &wiring.terminal->keys();
  } else {
    TerminalEvents* events = wiring.terminal ? &wiring.terminal->events() : nullptr;
    console.keys = &wiring.pipe_keys.emplace(STDIN_FILENO, KeyDecoder::Source::kPipe,
                                             AtEnd::kInputEnded, events);
  }
}

// The terminal restored, the held notes and the messages of the run's end, then the ending: the
// exit status, or the death by the signal.
int Finish(Wiring& wiring, RunEnd end, bool error_row_in_sight, bool quiet) {
  if (wiring.terminal) wiring.terminal->Restore();
  wiring.notes->WriteHeld();
  end.ending = WithLateSignal(end.ending);
  TellStandardError(EndMessages(end, error_row_in_sight, quiet));
  DieAsTheEndingSays(end.ending);
  return ExitStatus(end.ending);
}

// Every way out returns here, and the terminal is restored on each (an exception on its way out
// to main).
int Run(int argc, char** argv) {
  const std::variant<Start, Ending> checked = CheckTheStart(argc, argv);
  if (const Ending* ending = std::get_if<Ending>(&checked)) return ExitStatus(*ending);
  const Start& start = std::get<Start>(checked);
  Console console;
  ProgramState state;
  Wiring wiring;
  const bool error_row_in_sight = StandardErrorShowsThePicture(start.picture_fd);
  try {
    Wire(start, error_row_in_sight, wiring, console);
  } catch (const OutputFailed& failed) {
    TellStandardError(failed.message);
    return ExitStatus(kFailureEnd);
  }
  const Formula* input = start.input ? &*start.input : nullptr;  // FCN without it
  return Finish(wiring, RunProgram(console, state, input), error_row_in_sight, start.quiet);
}
}  // namespace

int main(int argc, char** argv) {
  // Unwinding to here has restored the terminal on the way.
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    TellStandardError(std::string("internal error: ") + error.what());
  } catch (...) {
    TellStandardError("internal error: unknown exception");
  }
  return ExitStatus(kInternalErrorEnd);
}
