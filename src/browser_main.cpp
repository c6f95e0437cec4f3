// zorvant in the browser: the page's terminal shows the picture and gives the keys; the
// transcript and the samples file are written to the module's own file system, from where the
// page offers them for download. Everything else is the program as on a terminal.
#include <cstdio>
#include <memory>
#include <string>

#include "browser/host.h"
#include "browser/web_display.h"
#include "browser/web_keys.h"
#include "console/output_failed.h"
#include "dialogue/driver.h"
#include "outputs/samples_file.h"
#include "outputs/transcript.h"

namespace {
// Where the page finds the two files (web/host.js reads the same names).
constexpr const char* kTranscriptPath = "/tmp/transcript.txt";
constexpr const char* kSamplesPath = "/tmp/samples.tsv";

int Run() {
  using namespace zorvant;
  Console console;
  std::string error;
  const std::unique_ptr<SamplesFile> samples = SamplesFile::Create(kSamplesPath, &error);
  std::FILE* transcript_file = std::fopen(kTranscriptPath, "w");
  if (!samples || transcript_file == nullptr) {
    std::fprintf(stderr, "zorvant: cannot create the files of the run\n");
    return kExitErrorStop;
  }
  console.samples = samples.get();
  ProgramState state;
  TranscriptDisplay transcript(transcript_file);
  WebDisplay display;
  WebKeySource keys(HostKeysAreAStream());
  console.Attach(transcript);
  console.Attach(display);
  console.keys = &keys;

  int status = kExitNormal;
  try {
    status = RunProgram(console, state);
  } catch (const OutputFailed&) {
    status = kExitErrorStop;
  }
  std::fclose(transcript_file);
  return status;
}
}  // namespace

int main() {
  const int status = Run();
  zorvant::HostEnded(status);
  return status;
}
