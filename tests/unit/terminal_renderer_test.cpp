// The renderer's bytes go into libvterm; after every frame its cells and cursor must be the
// model's, and it must have met nothing it does not act on.
#include "codec/terminal_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "codec/escape_sequences.h"
#include "screen/glyphs.h"
#include "screen/screen.h"
#ifdef ZORVANT_HAVE_VTERM
#include "case_name.h"
#include "session.h"
#include "utf8.h"
#include "vterm_terminal.h"
#endif

namespace zorvant {
namespace {

#ifndef ZORVANT_HAVE_VTERM
// Built without libvterm, the file still yields one test, marked skipped with its reason, so a run
// shows that the renderer went unchecked.
TEST(TerminalRenderer, NeedsLibvterm) {
  GTEST_SKIP() << "libvterm-dev is not installed";
}
#else

using testing::VtermTerminal;

char32_t GlyphCodePoint(uint8_t code) {
  return testing::CodePoint(GlyphUtf8(code));
}

// The terminal of `rows` x `columns` shows the model's picture, blank around it, with the cursor
// where it belongs, and has met nothing it does not act on.
void ExpectTerminalShows(const VtermTerminal& terminal, int rows, int columns, const Screen& screen,
                         bool cursor_visible, const std::string& context) {
  // The loop covers the whole terminal, which may be larger than the model; cells outside kRows x
  // kColumns must be blank. ASSERT_EQ leaves only this function at the first wrong cell, so a
  // caller that loops has to look for the failure itself.
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const bool inside = row <= kRows && column <= kColumns;
      const uint8_t code = inside ? screen.At(Row{row}, Column{column}).code : ' ';
      ASSERT_EQ(terminal.At(row, column), GlyphCodePoint(code))
          << context << ": row " << row << " column " << column << " code " << int{code};
    }
  }
  const Cursor expected = screen.cursor();
  EXPECT_EQ(terminal.row(), expected.row.number()) << context;
  EXPECT_EQ(terminal.column(), expected.column.number()) << context;
  EXPECT_EQ(terminal.cursor_visible(), cursor_visible) << context;
  // The message is evaluated only when the check fails, so front() is called only on a list that
  // has an entry.
  EXPECT_TRUE(terminal.faults().empty()) << context << ": " << terminal.faults().front();
}

// A model, the renderer following it, and libvterm behind the renderer, its modes set as the
// terminal guard sets them.
struct Rig {
  // The renderer's callback captures `this`, and the screen is given the renderer's address, so a
  // Rig has to stay where it was built. The sizes are the terminal's alone; the model keeps its
  // own.
  explicit Rig(int rows = kRows, int columns = kColumns)
      : rows(rows),
        columns(columns),
        terminal(rows, columns),
        renderer([this](std::string_view bytes) {
          ++writes;
          // Each write replaces the one before. A byte check on last_bytes therefore sees the last
          // write of a frame, while `writes` counts them all.
          last_bytes = bytes;
          terminal.Feed(bytes);
        }) {
    terminal.Feed(escape::kEnterModes);
    screen.AddListener(&renderer);
  }

  void Show(bool cursor_visible) {
    // Emptied first, so that a frame that sends nothing does not leave the previous frame's bytes
    // to be judged.
    last_bytes.clear();
    renderer.Show(screen, cursor_visible);
  }

  void ExpectPicture(bool cursor_visible, const std::string& context) const {
    ExpectTerminalShows(terminal, rows, columns, screen, cursor_visible, context);
  }

  // Fills every row with a letter of its own, columns 1-79, and shows it.
  void FillRows() {
    screen.Clear();
    // Row 1 gets 'B' and row 25 gets 'Z', so a row that ends up in the wrong place is told from
    // its neighbours. Stopping at column 79 avoids the pending wrap that an 80th character would
    // leave.
    for (int row = 1; row <= kRows; ++row) {
      screen.Place(Row{row}, Column{1});
      screen.WriteChars(std::string(79, static_cast<char>('A' + row)));
    }
    Show(false);
  }

  int rows;
  int columns;
  Screen screen;
  VtermTerminal terminal;
  int writes = 0;
  std::string last_bytes;
  // Declared after terminal, writes and last_bytes, which its callback uses: members are built in
  // this order and destroyed in reverse.
  TerminalRenderer renderer;
};

// Random-ish model work: texts with high codes and controls, line ends, placements, clears.
void RandomWork(std::mt19937& random, Screen& screen) {
  std::uniform_int_distribution<int> pick(0, 99);
  const int operations = 1 + pick(random) % 12;
  for (int i = 0; i < operations; ++i) {
    // Out of 100: 45 texts, 30 line ends, 18 placements, 4 full-width strings and 3 clears. Clears
    // are kept rare so that a picture builds up between them.
    const int kind = pick(random);
    if (kind < 45) {
      // 1 to 90 characters, so some texts are longer than a row wherever they start.
      std::string text(static_cast<std::size_t>(1 + pick(random) % 90), ' ');
      for (char& c : text) {
        const int r = pick(random);
        if (r < 70) {
          c = static_cast<char>('A' + pick(random) % 26);
        } else if (r < 85) {
          c = ' ';
        } else if (r < 95) {
          c = static_cast<char>(128 + pick(random));  // 128..227: glyphs of two and three bytes
        } else {
          const char controls[] = {7, 9, 13, 28, 29, 30, 31, 0, 1, 127, 10, 8, 27};
          // The elements are single bytes, so sizeof is also their count.
          c = controls[pick(random) % sizeof controls];
        }
      }
      screen.WriteChars(text);
    } else if (kind < 75) {
      screen.LineEnd();
    } else if (kind < 93) {
      screen.Place(Row{1 + pick(random) % kRows}, Column{1 + pick(random) % kColumns});
    } else if (kind < 97) {
      // Exactly one row's width: begun in column 1, it fills the row to its last cell and leaves
      // the wrap pending.
      screen.WriteChars(std::string(80, static_cast<char>('a' + pick(random) % 26)));
    } else {
      screen.Clear();
    }
  }
}

struct RandomCase {
  unsigned seed;
  int rows;
  int columns;
};

// GoogleTest finds this by the argument's namespace and uses it to describe the parameter in a
// failure.
void PrintTo(const RandomCase& c, std::ostream* os) {
  *os << "seed " << c.seed << " on " << c.rows << " x " << c.columns;
}

class RandomEdits : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomEdits, ReachTheTerminalAfterEveryShow) {
  const RandomCase& param = GetParam();
  // The seed fixes the generator's sequence, so a failing case can be run again with the same
  // standard library.
  std::mt19937 random(param.seed);
  Rig rig(param.rows, param.columns);
  rig.screen.Clear();
  for (int round = 0; round < 300; ++round) {
    RandomWork(random, rig.screen);
    const bool cursor_visible = random() % 2 == 0;
    rig.Show(cursor_visible);
    rig.ExpectPicture(cursor_visible, "round " + std::to_string(round));
    // A wrong cell ends only the helper, not this test. Without the return, one lost cell could be
    // reported again in each later round.
    if (::testing::Test::HasFatalFailure()) return;
  }
  // The cursor must be visible after Finish, whether or not the last round hid it.
  rig.renderer.Finish(rig.screen);
  rig.ExpectPicture(true, "finish");
}

// Seeds 4 and 5 run on terminals larger than the picture, where the margin must stay blank; 26 x
// 81 leaves just one spare row and column.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits,
                         ::testing::Values(RandomCase{1, 25, 80}, RandomCase{2, 25, 80},
                                           RandomCase{3, 25, 80}, RandomCase{4, 30, 100},
                                           RandomCase{5, 26, 81}),
                         [](const auto& info) {
                           const RandomCase& c = info.param;
                           // Gives names such as Seed4On30x100, made of letters and digits only,
                           // as GoogleTest requires of a parameter's name.
                           return "Seed" + std::to_string(c.seed) + "On" + std::to_string(c.rows) +
                                  "x" + std::to_string(c.columns);
                         });

// A scroll is lines deleted at the top (and inserted above row 25 when it is in use), not a
// redraw of the rows that moved.
struct ScrollCase {
  const char* name;
  bool row_25_in_use;
  int scrolls;
  // The limit on the whole frame, cursor handling included. The largest, 30, is well below the 79
  // letters of a single filled row, so a redrawn row cannot slip under it.
  std::size_t most_bytes;
};

using testing::PrintTo;

class RendererScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(RendererScroll, SendsNoRowsAndKeepsRow25) {
  const ScrollCase& c = GetParam();
  Rig rig;
  rig.FillRows();
  // Row 25 is blanked and shown in a frame of its own, so that those bytes are not counted against
  // the scroll.
  if (!c.row_25_in_use) {
    rig.screen.Place(Row{25}, Column{1});
    rig.screen.WriteChars(std::string(79, ' '));
    rig.Show(false);
  }
  rig.screen.Place(Row{24}, Column{1});
  // All the line ends fall into one frame. A hundred of them push out every filled row above row
  // 25, yet the limit is the same as for sixteen: the cost must not grow with the count.
  for (int i = 0; i < c.scrolls; ++i) rig.screen.LineEnd();
  rig.Show(true);
  rig.ExpectPicture(true, c.name);
  EXPECT_LE(rig.last_bytes.size(), c.most_bytes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Scrolls, RendererScroll,
                         ::testing::Values(ScrollCase{"OneRow25Blank", false, 1, 20},
                                           ScrollCase{"OneRow25InUse", true, 1, 26},
                                           ScrollCase{"SixteenRow25InUse", true, 16, 30},
                                           ScrollCase{"HundredRow25InUse", true, 100, 30},
                                           ScrollCase{"HundredRow25Blank", false, 100, 24}),
                         testing::CaseName());

TEST(TerminalRenderer, UnchangedPictureSendsNothing) {
  Rig rig;
  rig.screen.Clear();
  rig.screen.WriteChars("HELLO");
  rig.Show(true);
  // Counting writes rather than bytes also catches a write of nothing.
  const int writes = rig.writes;
  rig.Show(true);
  EXPECT_EQ(rig.writes, writes);
}

// An edit at the cursor of the line editor, sent with the cursor left shown.
struct EditCase {
  const char* name;
  std::string typed;  // written as single requests, one a key, as the line editor does
  std::string bytes;
};

class EditAtTheCursor : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditAtTheCursor, SendsItsGlyphsAndNoMore) {
  const EditCase& c = GetParam();
  Rig rig;
  rig.screen.Clear();
  rig.screen.Place(Row{12}, Column{1});
  rig.screen.WriteChars("PROMPT? 12");
  rig.Show(true);
  for (const char key : c.typed) rig.screen.WriteChars({&key, 1});
  rig.Show(true);
  rig.ExpectPicture(true, c.name);
  // Equality, not a limit: hiding the cursor or positioning it would fail here even if the picture
  // were right.
  EXPECT_EQ(rig.last_bytes, c.bytes);
}

// The model's code for moving left; the terminal is sent a backspace for it, as the expected bytes
// below show.
const char kLeft = static_cast<char>(control::kLeft);

// Only the net change is sent. In EscErasesTheAnswer the cursor starts at column 11, after
// "PROMPT? 12"; the keys blank columns 10 and 9 and end at 9. The frame steps back twice, writes
// two blanks, which brings it to 11 again, and steps back twice. Code 0x82 is one cell of the
// model but two bytes of UTF-8.
INSTANTIATE_TEST_SUITE_P(Edits, EditAtTheCursor,
                         ::testing::Values(EditCase{"AsciiDigit", "7", "7"},
                                           EditCase{"HighCodeAsItsGlyph", "\x82", "\xc3\xa9"},
                                           EditCase{"Backspace", {kLeft, ' ', kLeft}, "\b \b"},
                                           EditCase{"EscErasesTheAnswer",
                                                    {kLeft, ' ', kLeft, kLeft, ' ', kLeft},
                                                    "\b\b  \b\b"}),
                         testing::CaseName());

// The next prompt after an answer only writes on: the cursor stays shown. A frame that changes
// a row above the cursor hides it while drawing.
TEST(TerminalRenderer, CursorHiddenOnlyWhileItWouldJumpAbout) {
  Rig rig;
  rig.screen.Clear();
  rig.screen.Place(Row{12}, Column{1});
  rig.screen.WriteChars("FIRST? 7");
  rig.Show(true);
  rig.screen.LineEnd();
  rig.screen.WriteChars("SECOND? ");
  rig.Show(true);
  rig.ExpectPicture(true, "next prompt");
  EXPECT_EQ(rig.last_bytes, "\r\nSECOND? ");

  rig.screen.Place(Row{2}, Column{1});
  rig.screen.WriteChars("ABOVE");
  // Back to where the previous frame left it, after the 8 characters of "SECOND? ", so row 2 is
  // all that differs between the frames.
  rig.screen.Place(Row{13}, Column{9});
  rig.Show(true);
  rig.ExpectPicture(true, "a row above");
  // A search backwards from position 0 can match only there, so this asks whether the frame begins
  // with the hide sequence.
  EXPECT_EQ(rig.last_bytes.rfind(escape::kHideCursor, 0), 0U) << "not hidden first";
}

TEST(TerminalRenderer, PendingWrapPutsTheCursorAtColumn80OfRow24) {
  Rig rig;
  rig.screen.Clear();
  rig.screen.Place(Row{24}, Column{1});
  rig.screen.WriteChars(std::string(80, 'W'));
  ASSERT_TRUE(rig.screen.cursor().wrap_pending);
  rig.Show(true);
  rig.ExpectPicture(true, "pending wrap");
  // ExpectPicture compares with the model's own cursor; the literal numbers pin down the model as
  // well.
  EXPECT_EQ(rig.terminal.row(), 24);
  EXPECT_EQ(rig.terminal.column(), 80);
}

TEST(TerminalRenderer, BeepIsSentAsBel) {
  Rig rig;
  rig.screen.Clear();
  rig.screen.WriteChars("\a");
  rig.Show(false);
  // A beep changes no cell, so the terminal's count is what shows that it was sent, and sent once.
  EXPECT_EQ(rig.terminal.bells(), 1);
}

TEST(TerminalRenderer, RedrawRestoresAPictureOverwrittenWhileAway) {
  Rig rig;
  rig.screen.Clear();
  rig.screen.Place(Row{12}, Column{30});
  rig.screen.WriteChars("THE PICTURE \xb0\xb1\xb2");
  rig.screen.Place(Row{25}, Column{1});
  rig.screen.WriteChars("ROW 25");
  rig.Show(true);
  // The first text covers columns 1-22 of row 12, blank in the model, and the second covers "ROW "
  // on row 25: Redraw has to restore blanks as well as glyphs. FeedOther is for bytes that are not
  // the renderer's.
  rig.terminal.FeedOther("\x1b[12H[1]+  Stopped  zorvant\x1b[25H$ fg");
  rig.renderer.Redraw();
  rig.ExpectPicture(true, "after redraw");
}

TEST(TerminalRenderer, FirstShowClearsWhateverTheTerminalHeld) {
  Rig rig;
  // Unlike the other tests, this one does not clear the model first, so the clearing has to come
  // from Show itself.
  rig.terminal.FeedOther("\x1b[3;3Hleft by the shell\x1b[25;70Hmore");
  rig.screen.WriteChars("X");
  rig.Show(false);
  rig.ExpectPicture(false, "first show");
}

// The renderer on whole sessions of the program, judged after every frame.
class JudgedRenderer : public Display {
 public:
  JudgedRenderer() : renderer_([this](std::string_view bytes) { terminal_.Feed(bytes); }) {
    terminal_.Feed(escape::kEnterModes);
  }
  // Passed on without a judgement: between frames the terminal may lag behind the model, and only
  // Show and Finish must bring them together.
  void BeforeScroll(const Screen& screen) override { renderer_.BeforeScroll(screen); }
  void BeforeClear(const Screen& screen) override { renderer_.BeforeClear(screen); }
  void Beep() override { renderer_.Beep(); }
  void Show(const Screen& screen, bool cursor_visible) override {
    renderer_.Show(screen, cursor_visible);
    ExpectTerminalShows(terminal_, kRows, kColumns, screen, cursor_visible,
                        "frame " + std::to_string(++frames_));
  }
  void Finish(const Screen& screen) override {
    renderer_.Finish(screen);
    ExpectTerminalShows(terminal_, kRows, kColumns, screen, true, "at the end");
  }

 private:
  VtermTerminal terminal_{kRows, kColumns};
  TerminalRenderer renderer_;
  int frames_ = 0;
};

struct SessionCase {
  const char* name;
  const char* keys;
};

class WorkedSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(WorkedSession, ShowsTheModelsPictureInEveryFrame) {
  testing::Session session(GetParam().keys);
  JudgedRenderer judged;
  // Attached before Run, so that the first frame is judged too. The pictures are checked inside
  // JudgedRenderer; the test itself checks only how the session ended.
  session.console.Attach(judged);
  EXPECT_EQ(session.Run(), kNormalEnd) << "the session did not end normally";
}

// In the table session, the seven Enters after the second N are one to end that answer and six for
// the pauses of a 100-step table. In the last session Esc erases a typed 2 and a backspace a typed
// 5. Its string is split after \x1b because the 1 that follows would be read as part of the hex
// escape.
INSTANTIATE_TEST_SUITE_P(
    Sessions, WorkedSession,
    ::testing::Values(
        SessionCase{"StepTableWithPauses", "2\r1\r0\r1\r1\r1\r100\rF\rN\rN\r\r\r\r\r\r\rN\r"},
        SessionCase{"StepPlotThenAgain", "2\r1\r0\r1\r1\r1\r100\rF\rY\rY\r10\rA\rY\rN\r"},
        SessionCase{"RampSummaryEditedAnswers",
                    "3\r2\r1\r0\r1\r1\r2\x1b"
                    "1\r5\b3\rF\rN\rY\rN\r"}),
    testing::CaseName());

// The judge itself: what the renderer must never send is a fault.
struct JudgeCase {
  const char* name;
  const char* bytes;
};

class Judge : public ::testing::TestWithParam<JudgeCase> {};

// Shows that the terminal does record faults; without this, the empty list that
// ExpectTerminalShows asks for would prove nothing.
TEST_P(Judge, FaultsBytesTheRendererMustNeverSend) {
  VtermTerminal terminal(kRows, kColumns);
  terminal.Feed(GetParam().bytes);
  EXPECT_FALSE(terminal.faults().empty());
}

// The line feed cases mark a limit, not a ban: "\r\n" above row 25 passes in the next-prompt test.
// "AB\n" sends it from column 3, and on row 25, the terminal's last, it would scroll the whole
// picture.
INSTANTIATE_TEST_SUITE_P(Bytes, Judge,
                         ::testing::Values(JudgeCase{"ScrollingRegion", "\x1b[1;24r"},
                                           JudgeCase{"UnknownSequence", "\x1b[5;5y"},
                                           JudgeCase{"ControlByte", "\x01"},
                                           JudgeCase{"LineFeedAwayFromColumn1", "AB\n"},
                                           JudgeCase{"LineFeedOnRow25", "\x1b[25H\n"}),
                         testing::CaseName());

#endif  // ZORVANT_HAVE_VTERM

}  // namespace
}  // namespace zorvant
