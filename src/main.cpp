// zorvant: where the keys come from and where the picture goes, then the dialogue.
//
// Standard output a terminal: the picture is drawn there. Otherwise the transcript goes to
// standard output, and the picture is also drawn on standard input's terminal when there is one.
// Keys come from standard input: a terminal in raw mode, or a byte stream.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "dialogue/driver.h"
#include "terminal/pipe_keys.h"
#include "terminal/signals.h"
#include "terminal/terminal.h"
#include "terminal/transcript.h"

namespace {
// Standard input's terminal opened for writing: standard input itself may be read-only.
int KeysTerminalForWriting() {
  const char* name = ttyname(STDIN_FILENO);
  const int fd = name != nullptr ? open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
  return fd >= 0 ? fd : STDIN_FILENO;
}
}  // namespace

int main() {
  using namespace zorvant;
  const bool keys_from_terminal = isatty(STDIN_FILENO) != 0;
  const bool picture_on_stdout = isatty(STDOUT_FILENO) != 0;

  Console console;
  ProgramState state;
  InstallSignalHandlers();

  std::unique_ptr<Terminal> terminal;
  if (picture_on_stdout || keys_from_terminal) {
    std::string error;
    const int picture_fd = picture_on_stdout ? STDOUT_FILENO : KeysTerminalForWriting();
    terminal = Terminal::Open(keys_from_terminal ? STDIN_FILENO : -1, picture_fd, &error);
    if (!terminal) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return kExitErrorStop;
    }
  }

  std::optional<TranscriptDisplay> transcript;
  if (!picture_on_stdout) console.Attach(transcript.emplace(stdout));
  if (terminal) console.Attach(terminal->display());

  std::optional<PipeKeySource> pipe_keys;
  if (keys_from_terminal) {
    console.keys = &terminal->keys();
  } else {
    console.keys = &pipe_keys.emplace(STDIN_FILENO);
    if (terminal) pipe_keys->OnSignal([&terminal] { terminal->ActOnNotices(); });
  }

  int status = RunProgram(console, state);
  if (terminal) terminal->Restore();
  // A transcript that could not be written is a failure, never a success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "zorvant: cannot write the transcript to standard output\n");
    if (status == kExitNormal) status = kExitErrorStop;
  }
  if (status == kExitInputEnded) {
    // On the picture's own terminal the message starts a line of its own.
    const bool mid_row = console.screen.cursor().column != 1;
    if (terminal && isatty(STDERR_FILENO) != 0 && mid_row) std::fputc('\n', stderr);
    std::fprintf(stderr, "zorvant: input ended\n");
  }
  return status;
}
