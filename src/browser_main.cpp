// zorvant in the browser: the page's terminal shows the picture and gives the keys; the
// transcript and the samples file are written to the module's own file system, from where the
// page offers them for download. Everything else is the program as on a terminal, the command
// line too: the page passes `--input FORMULA` as the module's arguments. The page checks its
// field's formula with the same command line, in an instance of the module of its own that never
// runs main (zorvant_check_formula).
#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <memory>
#include <span>
#include <string>

#include "browser/host.h"
#include "browser/page_status.h"
#include "browser/web_display.h"
#include "browser/web_keys.h"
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

namespace {
using namespace zorvant;

// Where the page finds the two files (web/page.js reads the same names).
constexpr const char* kTranscriptPath = "/tmp/transcript.txt";
constexpr const char* kSamplesPath = "/tmp/samples.tsv";

Ending Run(const Formula* input, bool quiet) {
  std::unique_ptr<SamplesFile> samples;
  int transcript_fd = -1;
  try {
    samples = SamplesFile::Create(kSamplesPath);
    transcript_fd = open(kTranscriptPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  } catch (const OutputFailed&) {
  }
  if (transcript_fd < 0) {
    TellStandardError("cannot create the files of the run");
    return kFailureEnd;
  }
  Console console;
  ProgramState state;
  console.samples = samples.get();
  TranscriptDisplay transcript(transcript_fd);
  WebDisplay display;
  WebKeySource keys(HostKeysAreAStream());
  console.Attach(transcript);
  console.Attach(display);
  console.keys = &keys;
  // The page lists the notes as they arise, from its standard error.
  StandardErrorNotes notes(quiet ? StandardErrorNotes::Mode::kQuiet
                                 : StandardErrorNotes::Mode::kAsTheyArise);
  console.notes = &notes;
  const RunEnd end = RunProgram(console, state, input);
  close(transcript_fd);
  // The page's console, or standard error of a scripted run, hears what a terminal's would.
  TellStandardError(EndMessages(end, false, quiet));
  return end.ending;
}
}  // namespace

// The line of standard error with which the program refuses `--input TEXT` (TEXT in UTF-8), or
// "" when it takes the formula; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zorvant_check_formula(const char* text) {
  static std::string said;
  const char* const args[] = {"--input", text};
  const CommandLine line = ReadCommandLine(args);
  said = line.refusal ? StandardErrorLine(*line.refusal) : "";
  return said.c_str();
}

int main(int argc, char** argv) {
  Ending ending = kInternalErrorEnd;
  try {
    const CommandLine line = ReadCommandLine(
        std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
    ending = line.run ? Run(line.input ? &*line.input : nullptr, line.quiet)
                      : EndAtOnce(line.out, line.refusal, kRefusalHint, line.ending);
  } catch (const std::exception& failure) {
    TellStandardError(std::string("internal error: ") + failure.what());
  }
  const int status = ExitStatus(ending);
  HostEnded(status, EndingText(ending));
  return status;
}
