// Whole sessions: any key stream through the program in-process, with the transcript attached.
//
// Input: one byte per key. CR and LF are Enter, BS and DEL Backspace, ESC Esc, and 0xFF makes the
// next byte a character of that code, whatever it is (so 8, 10, 13, 27, 127 and 255 occur as
// characters too); every other byte is the character of its code, 0 being the NUL of a key that
// yields no character. After the last byte the input has ended. The seeds are plain key scripts.
//
// Rules checked: the program ends normally, with an error stop or with the input ended; the input
// ended is reported only once the end of the keys was met, and always when it was met a second
// time (the first takes a line begun as if Enter followed), never a third; the cursor stays on
// the screen (row 1-25, column 1-80, a pending wrap on row 24, column 80 only) and every row holds
// 80 cells of attribute 7 whenever the screen is shown, scrolls, clears or finishes; an error stop
// leaves its message row under the cursor; the transcript is UTF-8 lines without control
// characters. With ZORVANT_FUZZ_SHOW set in the environment, each session shows its exit status
// and final screen on standard error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "dialogue/driver.h"
#include "fuzz_check.h"
#include "memory_file.h"
#include "outputs/transcript.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "state/program_state.h"

namespace zorvant::fuzz {
namespace {

constexpr uint8_t kLiteralMark = 0xFF;

class FuzzKeys : public KeySource {
 public:
  FuzzKeys(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  Key NextKey() override {
    if (next_ == size_) {
      ++ends_;
      // The end takes a line begun as if Enter followed; the next line meets it and stops.
      ZORVANT_FUZZ_CHECK(ends_ <= 2, "the end of the keys is met at most twice");
      return kEndOfInputKey;
    }
    const uint8_t byte = data_[next_++];
    switch (byte) {
      case '\r':
      case '\n':
        return kEnterKey;
      case '\b':
      case 127:
        return kBackspaceKey;
      case 27:
        return kEscKey;
      case kLiteralMark:
        return next_ == size_ ? CharacterKey(kLiteralMark) : CharacterKey(data_[next_++]);
      default:
        return CharacterKey(byte);
    }
  }

  // How many times the end of the keys was met.
  int ends() const { return ends_; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
  int ends_ = 0;
};

void CheckCursor(const Screen& screen) {
  const Cursor cursor = screen.cursor();
  ZORVANT_FUZZ_CHECK(cursor.row >= Row{1} && cursor.row <= kBottomRow, "the cursor row is 1-25");
  ZORVANT_FUZZ_CHECK(cursor.column >= Column{1} && cursor.column <= kLastColumn,
                     "the cursor column is 1-80");
  ZORVANT_FUZZ_CHECK(
      !cursor.wrap_pending || (cursor.row == kLastScrollRow && cursor.column == kLastColumn),
      "a pending wrap stands on row 24, column 80 only");
}

void CheckRow(const Screen& screen, Row row) {
  ZORVANT_FUZZ_CHECK(screen.RowText(row).size() == kColumns, "every row has 80 cells");
  for (const Cell& cell : screen.cells().RowCells(row)) {
    ZORVANT_FUZZ_CHECK(cell.attribute == kAttribute, "every cell has attribute 7");
  }
}

// A look at all 2000 cells before every key or scroll would cost most of the run, so the cells
// are checked as they leave: row 1 at a scroll, every row at a clear and at the end.
void CheckScreen(const Screen& screen) {
  CheckCursor(screen);
  for (Row row{1}; row <= kBottomRow; ++row) CheckRow(screen, row);
}

// Follows the screen like a terminal would and checks it at every point a display sees it.
class CheckingDisplay : public Display {
 public:
  void BeforeScroll(const Screen& screen) override {
    CheckCursor(screen);
    CheckRow(screen, Row{1});
  }
  void BeforeClear(const Screen& screen) override { CheckScreen(screen); }
  void Show(const Screen& screen, bool /*cursor_visible*/) override {
    ZORVANT_FUZZ_CHECK(finishes_ == 0, "nothing is shown after the end");
    CheckCursor(screen);
  }
  void Finish(const Screen& screen) override {
    CheckScreen(screen);
    ++finishes_;
  }
  int finishes() const { return finishes_; }

 private:
  int finishes_ = 0;
};

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The row left of the cursor reads "Error", a number text, " at pgm-ctr:" and a number text.
void CheckErrorRow(const Screen& screen) {
  const Cursor cursor = screen.cursor();
  ZORVANT_FUZZ_CHECK(cursor.column > Column{1}, "the cursor stands right after the error message");
  const std::string row = screen.RowText(cursor.row);
  const std::string_view message =
      std::string_view(row).substr(0, static_cast<std::size_t>(cursor.column.number() - 1));
  constexpr std::string_view kError = "Error ";
  constexpr std::string_view kAt = "  at pgm-ctr: ";
  const std::size_t at = message.find(kAt);
  ZORVANT_FUZZ_CHECK(message.substr(0, kError.size()) == kError && at != std::string_view::npos,
                     "the error row reads \"Error\" ... \" at pgm-ctr:\" ...");
  const std::string_view number = message.substr(kError.size(), at - kError.size());
  const std::string_view location = message.substr(at + kAt.size());
  ZORVANT_FUZZ_CHECK(number == "5" || number == "6" || number == "7" || number == "10" ||
                         number == "11" || number == "14",
                     "the error number is one of 5, 6, 7, 10, 11, 14");
  ZORVANT_FUZZ_CHECK(location.size() >= 2 && location.back() == ' ' &&
                         IsDigits(location.substr(0, location.size() - 1)),
                     "the location is a whole number with its trailing blank");
}

// UTF-8 without overlong forms, and no control character but the line feed.
void CheckTranscript(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    ZORVANT_FUZZ_CHECK(lead == '\n' || (lead >= 32 && lead != 127),
                       "the transcript holds no control character but LF");
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                                                             : 0;
    ZORVANT_FUZZ_CHECK(length != 0, "the transcript is UTF-8 of at most 3 bytes a character");
    ZORVANT_FUZZ_CHECK(i + length <= text.size(), "the transcript ends on a whole character");
    for (std::size_t k = 1; k < length; ++k) {
      ZORVANT_FUZZ_CHECK((static_cast<uint8_t>(text[i + k]) & 0xC0) == 0x80,
                         "a UTF-8 character continues with continuation bytes");
    }
    if (length > 1) {
      const std::size_t code = length == 2 ? ((lead & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu)
                                           : ((lead & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) |
                                                 (text[i + 2] & 0x3Fu);
      ZORVANT_FUZZ_CHECK(code >= (length == 2 ? 0x80u : 0x800u), "no overlong UTF-8");
    }
    i += length;
  }
}

// For looking at a seed: the exit status and the final screen on standard error.
void ShowEnd(const Screen& screen, Ending ending) {
  const int status = ExitStatus(ending);
  const Cursor cursor = screen.cursor();
  std::fprintf(stderr, "exit status %d, cursor row %d column %d%s\n", status, cursor.row.number(),
               cursor.column.number(), cursor.wrap_pending ? " wrap pending" : "");
  for (Row row{1}; row <= kBottomRow; ++row)
    std::fprintf(stderr, "|%s|\n", screen.RowText(row).c_str());
}

void RunSession(const uint8_t* data, std::size_t size) {
  const MemoryFile transcript_file;
  ZORVANT_FUZZ_CHECK(transcript_file.fd() >= 0, "a memory file opens");

  FuzzKeys keys(data, size);
  CheckingDisplay checker;
  Ending ending;
  {
    TranscriptDisplay transcript(transcript_file.fd());
    Console console;
    console.keys = &keys;
    console.Attach(checker);
    console.Attach(transcript);
    ProgramState state;
    ending = RunProgram(console, state).ending;

    ZORVANT_FUZZ_CHECK(ending == kNormalEnd || ending == kFailureEnd || ending == kInputEndedEnd,
                       "the program ends normally, with an error stop or with the input ended");
    ZORVANT_FUZZ_CHECK(ending != kInputEndedEnd || keys.ends() > 0,
                       "the program reports the input ended only when it ended");
    ZORVANT_FUZZ_CHECK(keys.ends() < 2 || ending == kInputEndedEnd,
                       "the end met a second time is reported as the input ended");
    ZORVANT_FUZZ_CHECK(checker.finishes() == 1, "the displays finish once");
    if (ending == kFailureEnd) CheckErrorRow(console.screen);
    if (std::getenv("ZORVANT_FUZZ_SHOW") != nullptr) ShowEnd(console.screen, ending);
  }
  CheckTranscript(transcript_file.Contents());
}

}  // namespace
}  // namespace zorvant::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zorvant::fuzz::RunSession(data, size);
  return 0;
}
