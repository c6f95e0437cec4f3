#include "outputs/transcript.h"

#include <cstring>
#include <string>

#include "screen/glyphs.h"

namespace zorvant {

namespace {
// One row as the terminal shows it, without its trailing blanks.
std::string RowLine(const Screen& screen, Row row) {
  Column last = kLastColumn;
  while (last >= Column{1} && ShowsBlank(screen.At(row, last).code)) --last;
  std::string line;
  for (Column column{1}; column <= last; ++column) line += GlyphUtf8(screen.At(row, column).code);
  return line;
}

void WriteLine(CheckedFile& out, std::string line) {
  line += '\n';
  out.Write(line);
}

// The 25 rows, up to the last one that shows anything.
void WriteBlock(CheckedFile& out, const Screen& screen) {
  Row last = kBottomRow;
  while (last >= Row{1} && screen.cells().RowBlank(last)) --last;
  for (Row row{1}; row <= last; ++row) WriteLine(out, RowLine(screen, row));
}
}  // namespace

std::string TranscriptUnwritable(int error) {
  return std::string("cannot write the transcript to standard output: ") + std::strerror(error);
}

TranscriptDisplay::TranscriptDisplay(int fd) : out_(fd, TranscriptUnwritable) {}

// Row 1 is the row about to leave the top.
void TranscriptDisplay::BeforeScroll(const Screen& screen) {
  WriteLine(out_, RowLine(screen, Row{1}));
}

void TranscriptDisplay::BeforeClear(const Screen& screen) {
  WriteBlock(out_, screen);
}

// Someone may follow the transcript as it grows (through tee, say): what is written so far goes
// out whenever the program waits for a key. A flush with nothing pending costs nothing.
void TranscriptDisplay::Show(const Screen& /*screen*/, bool /*cursor_visible*/) {
  out_.Flush();
}

void TranscriptDisplay::Finish(const Screen& screen) {
  WriteBlock(out_, screen);
  out_.Flush();
}

}  // namespace zorvant
