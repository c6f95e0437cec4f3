// zorvant in the browser: the page's terminal shows the picture and gives the keys; the
// transcript and the samples file are written to the module's own file system, from where the
// page offers them for download. Everything else is the program as on a terminal, the command
// line too: the page passes `--input FORMULA` as the module's arguments.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include "browser/host.h"
#include "browser/web_display.h"
#include "browser/web_keys.h"
#include "dialogue/command_line.h"
#include "dialogue/driver.h"
#include "formula/formula.h"
#include "outputs/samples_file.h"
#include "outputs/transcript.h"
#include "state/ending.h"

namespace {
using namespace zorvant;

// Where the page finds the two files (web/page.js reads the same names).
constexpr const char* kTranscriptPath = "/tmp/transcript.txt";
constexpr const char* kSamplesPath = "/tmp/samples.tsv";

Ending Run(const Formula* input) {
  std::string error;
  const std::unique_ptr<SamplesFile> samples = SamplesFile::Create(kSamplesPath, &error);
  const int transcript_fd = open(kTranscriptPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (!samples || transcript_fd < 0) {
    std::fprintf(stderr, "zorvant: cannot create the files of the run\n");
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

  Ending ending = kNormalEnd;
  try {
    ending = RunProgram(console, state, input);
  } catch (const OutputFailed&) {
    ending = kFailureEnd;  // an output failed while the displays finished
  }
  close(transcript_fd);
  // The page's console, or standard error of a scripted run, hears what a terminal's would.
  for (const std::string* failure : {&samples->failure(), &transcript.failure()}) {
    if (!failure->empty()) std::fprintf(stderr, "%s\n", failure->c_str());
  }
  if (!console.error_row.empty()) std::fprintf(stderr, "zorvant: %s\n", console.error_row.c_str());
  if (ending == kInputEndedEnd) std::fprintf(stderr, "zorvant: input ended\n");
  return ending;
}

// The usage, the version or a refusal, as the terminal program gives them.
Ending EndAtOnce(const CommandLine& line) {
  std::fputs(line.out.c_str(), stdout);
  std::fputs(line.err.c_str(), stderr);
  std::fflush(stdout);
  return line.ending;
}
}  // namespace

int main(int argc, char** argv) {
  Ending ending = kInternalErrorEnd;
  try {
    const CommandLine line = ReadCommandLine(
        std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
    ending = line.run ? Run(line.input ? &*line.input : nullptr) : EndAtOnce(line);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "zorvant: internal error: %s\n", failure.what());
  }
  const int status = ExitStatus(ending);
  HostEnded(status);
  return status;
}
