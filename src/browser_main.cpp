// zorvant in the browser: the page's terminal shows the picture and gives the keys; the
// transcript and the samples file are written to the module's own file system, from where the
// page offers them for download. Everything else is the program as on a terminal.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "browser/host.h"
#include "browser/web_display.h"
#include "browser/web_keys.h"
#include "dialogue/driver.h"
#include "outputs/samples_file.h"
#include "outputs/transcript.h"
#include "state/ending.h"

namespace {
using namespace zorvant;

// Where the page finds the two files (web/page.js reads the same names).
constexpr const char* kTranscriptPath = "/tmp/transcript.txt";
constexpr const char* kSamplesPath = "/tmp/samples.tsv";

Ending Run() {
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
    ending = RunProgram(console, state);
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
}  // namespace

int main() {
  Ending ending = kInternalErrorEnd;
  try {
    ending = Run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "zorvant: internal error: %s\n", failure.what());
  }
  const int status = ExitStatus(ending);
  HostEnded(status);
  return status;
}
