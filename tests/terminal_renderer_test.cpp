// The renderer's bytes go into a small terminal emulator; its grid must equal the model.
#include "terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/screen.h"
#include "terminal/escape_sequences.h"
#include "terminal/glyphs.h"

namespace zorvant {
namespace {

// Just enough of a VT terminal: UTF-8, cursor addressing and moves, the scrolling region with
// line feeds at its bottom, erase display, autowrap and cursor visibility. Anything else it is
// sent is recorded as a fault.
class Emulator {
 public:
  // The grid starts full of dots, not blanks, so a cell that the renderer neither clears nor draws
  // differs from a blank in the model.
  Emulator(int rows, int columns)
      : rows_(rows), columns_(columns), bottom_(rows), grid_(rows * columns, U'.') {}

  // The parser's state lives in members, so an escape sequence or a UTF-8 character may be split
  // between two calls.
  void Feed(std::string_view bytes) {
    for (const char c : bytes) FeedByte(static_cast<unsigned char>(c));
  }

  // Rows and columns count from 1, as in the escape sequences and the model; nothing checks the
  // range.
  char32_t At(int row, int column) const { return grid_[Index(row, column)]; }
  int row() const { return row_; }
  int column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  // ExpectPicture requires this after a Show: a region left set would confine later scrolling to
  // part of the screen.
  bool full_region() const { return top_ == 1 && bottom_ == rows_; }
  int bells() const { return bells_; }
  const std::vector<std::string>& faults() const { return faults_; }
  // What a shell might leave on a row while the program is stopped.
  void Scribble(int row, std::string_view text) {
    // The cursor is moved directly, without a sequence, so the renderer has no knowledge of the
    // move or of the text.
    row_ = row;
    column_ = 1;
    Feed(text);
  }

 private:
  // Turns 1-based coordinates into a row-major index: on 80 columns, row 2, column 1 is cell 80.
  int Index(int row, int column) const { return (row - 1) * columns_ + (column - 1); }

  void Fault(std::string what) { faults_.push_back(std::move(what)); }

  // Copies upwards from the top row, so each row is read before it is overwritten. The region's
  // top row is lost, its bottom row becomes blank, and rows outside the region stay as they are.
  void ScrollRegionUp() {
    for (int r = top_; r < bottom_; ++r) {
      for (int c = 1; c <= columns_; ++c) grid_[Index(r, c)] = grid_[Index(r + 1, c)];
    }
    for (int c = 1; c <= columns_; ++c) grid_[Index(bottom_, c)] = U' ';
  }

  void LineFeed() {
    // Row 25 lies outside the 1 to 24 region the renderer scrolls. A line feed there would scroll
    // the full screen or move below the picture, so it is recorded as a fault even where the
    // emulated terminal has more rows.
    if (row_ == kRows) Fault("line feed on row 25");
    if (row_ == bottom_) {
      ScrollRegionUp();
    } else if (row_ < rows_) {
      ++row_;
    }
  }

  // A character in the last column leaves the cursor there and only marks a wrap. The next one
  // moves to a new line first if autowrap is on; with autowrap off it overwrites the last column.
  void Print(char32_t c) {
    if (wrap_pending_ && autowrap_) {
      column_ = 1;
      LineFeed();
    }
    wrap_pending_ = false;
    grid_[Index(row_, column_)] = c;
    if (column_ < columns_) {
      ++column_;
    } else {
      wrap_pending_ = true;
    }
  }

  // An open sequence takes the byte first, then a pending ESC, then an unfinished UTF-8 character;
  // only a byte that none of them claims is read as a control or as text.
  void FeedByte(unsigned char b) {
    if (in_csi_) return FeedCsi(b);
    if (after_esc_) {
      after_esc_ = false;
      if (b == '[') {
        in_csi_ = true;
        csi_.clear();
        return;
      }
      return Fault("ESC " + std::string(1, static_cast<char>(b)));
    }
    // Each continuation byte adds six bits, and the character is printed once the last has come.
    // For E2 96 91 the value goes from 2 to 0x96 to 0x2591. A wrong byte is recorded as a fault
    // but still consumed.
    if (utf8_left_ > 0) {
      if ((b & 0xC0) != 0x80) Fault("broken UTF-8");
      utf8_ = (utf8_ << 6) | (b & 0x3F);
      if (--utf8_left_ == 0) Print(utf8_);
      return;
    }
    switch (b) {
      case 0x1b:
        after_esc_ = true;
        return;
      case '\r':
        column_ = 1;
        wrap_pending_ = false;
        return;
      case '\n':
        wrap_pending_ = false;
        return LineFeed();
      case '\b':
        if (column_ > 1) --column_;
        wrap_pending_ = false;
        return;
      case '\a':
        ++bells_;
        return;
      default:
        break;
    }
    // Screen codes in the control range have to arrive as glyphs; a raw control byte other than
    // those handled above is a fault.
    if (b < 0x20 || b == 0x7f) return Fault("control byte " + std::to_string(b));
    if (b < 0x80) return Print(b);
    // The lead byte tells how many continuation bytes follow, one or two. Four-byte leads and
    // stray continuation bytes end up in the fault branch.
    if (b >= 0xC0 && b < 0xE0) {
      utf8_ = b & 0x1F;
      utf8_left_ = 1;
    } else if (b >= 0xE0 && b < 0xF0) {
      utf8_ = b & 0x0F;
      utf8_left_ = 2;
    } else {
      Fault("unexpected byte " + std::to_string(b));
    }
  }

  // An omitted number becomes -1, so it can be told from a 0: "1;24" gives {1, 24}, ";5" gives
  // {-1, 5} and an empty text gives {-1}. Characters other than ';' are taken as digits without a
  // check.
  std::vector<int> Parameters(std::string_view text) const {
    std::vector<int> values;
    int value = -1;
    for (const char c : text) {
      if (c == ';') {
        values.push_back(value);
        value = -1;
      } else {
        value = (value < 0 ? 0 : value * 10) + (c - '0');
      }
    }
    values.push_back(value);
    return values;
  }

  void FeedCsi(unsigned char b) {
    // Bytes below 0x40 belong to the parameters; the first one from 0x40 up ends the sequence and
    // selects the command.
    if (b < 0x40) {
      csi_ += static_cast<char>(b);
      return;
    }
    in_csi_ = false;
    wrap_pending_ = false;
    const bool private_mode = !csi_.empty() && csi_[0] == '?';
    // The '?' has to be cut off first, or Parameters would count it as a digit.
    const std::vector<int> p = Parameters(private_mode ? csi_.substr(1) : csi_);
    // Gives the fallback for a parameter that is missing or omitted; an explicit 0 is passed
    // through as 0.
    const auto at = [&p](std::size_t i, int fallback) {
      return i < p.size() && p[i] >= 0 ? p[i] : fallback;
    };
    if (private_mode) {
      if ((b == 'h' || b == 'l') && p.size() == 1 && p[0] == 25) {
        cursor_visible_ = b == 'h';
      } else if ((b == 'h' || b == 'l') && p.size() == 1 && p[0] == 7) {
        autowrap_ = b == 'h';
      } else {
        Fault("CSI ?" + csi_.substr(1) + static_cast<char>(b));
      }
      return;
    }
    switch (b) {
      case 'H':
        row_ = std::clamp(at(0, 1), 1, rows_);
        column_ = std::clamp(at(1, 1), 1, columns_);
        return;
      case 'A':
        // Upward moves stop at the region's top when they start at or below it, otherwise at row
        // 1.
        row_ = std::max(top_ <= row_ ? top_ : 1, row_ - at(0, 1));
        return;
      case 'B':
        // With the region 1 to 24, ten rows down from row 20 ends at 24, while a cursor already
        // below the region may go on to the last row.
        row_ = std::min(row_ <= bottom_ ? bottom_ : rows_, row_ + at(0, 1));
        return;
      case 'C':
        column_ = std::min(columns_, column_ + at(0, 1));
        return;
      case 'D':
        column_ = std::max(1, column_ - at(0, 1));
        return;
      case 'J':
        // Only the whole-screen erase is accepted. It blanks the cells and leaves the cursor where
        // it was.
        if (at(0, 0) != 2) return Fault("erase display " + csi_);
        std::fill(grid_.begin(), grid_.end(), U' ');
        return;
      case 'r':
        // Without parameters both fallbacks apply and the region is the whole screen again.
        top_ = at(0, 1);
        bottom_ = at(1, rows_);
        row_ = 1;  // setting the region homes the cursor
        column_ = 1;
        return;
      case 'm':
        if (at(0, 0) != 0) Fault("colour " + csi_);
        return;
      default:
        Fault("CSI " + csi_ + static_cast<char>(b));
    }
  }

  int rows_;
  int columns_;
  int top_ = 1;
  // Last row of the scrolling region, counted from 1 and included in it.
  int bottom_;
  std::vector<char32_t> grid_;
  int row_ = 1;
  int column_ = 1;
  bool wrap_pending_ = false;
  bool autowrap_ = true;
  bool cursor_visible_ = true;
  int bells_ = 0;
  bool after_esc_ = false;
  bool in_csi_ = false;
  std::string csi_;
  char32_t utf8_ = 0;
  int utf8_left_ = 0;
  std::vector<std::string> faults_;
};

// Decodes the glyph's UTF-8 text back to one code point, for comparison with a grid cell. It
// expects one to three bytes; an empty glyph would be read out of bounds.
char32_t GlyphCodePoint(uint8_t code) {
  const std::string_view glyph = GlyphUtf8(code);
  const auto lead = static_cast<unsigned char>(glyph[0]);
  if (glyph.size() == 1) return lead;
  char32_t c = glyph.size() == 2 ? (lead & 0x1Fu) : (lead & 0x0Fu);
  for (std::size_t i = 1; i < glyph.size(); ++i) {
    c = (c << 6) | (static_cast<unsigned char>(glyph[i]) & 0x3Fu);
  }
  return c;
}

// A model, the renderer following it, and the emulated terminal behind the renderer.
struct Rig {
  // The renderer's output callback captures this, so a Rig must stay where it was built. The
  // callback counts the writes and keeps just the latest one in last_bytes.
  Rig(int rows = kRows, int columns = kColumns)
      : terminal(rows, columns), renderer([this](std::string_view bytes) {
          ++writes;
          last_bytes = bytes;
          terminal.Feed(bytes);
        }) {
    // Fed straight to the emulator, so the mode switch is not counted in writes.
    terminal.Feed(escape::kEnterModes);
    // Has to come before any work on the screen, or the renderer would not hear of it.
    screen.AddListener(&renderer);
  }

  void Show(bool cursor_visible) {
    // Emptied first, so a Show that sends nothing leaves an empty string and not the bytes of the
    // one before.
    last_bytes.clear();
    renderer.Show(screen, cursor_visible);
  }

  // The emulated terminal shows the model's picture with the cursor where it belongs.
  void ExpectPicture(bool cursor_visible, const std::string& context) const {
    // Only the 25 by 80 picture is compared; cells that a larger terminal has beyond it are not
    // looked at.
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const uint8_t code = screen.At(row, column).code;
        ASSERT_EQ(terminal.At(row, column), GlyphCodePoint(code))
            << context << ": row " << row << " column " << column << " code " << int{code};
      }
    }
    // While the model has a wrap pending, the terminal's cursor is expected on the last column of
    // row 24, whatever cursor() returns.
    const Cursor expected = screen.WrapPending() ? Cursor{24, 80} : screen.cursor();
    EXPECT_EQ(terminal.row(), expected.row) << context;
    EXPECT_EQ(terminal.column(), expected.column) << context;
    EXPECT_EQ(terminal.cursor_visible(), cursor_visible) << context;
    EXPECT_TRUE(terminal.full_region()) << context;
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(terminal.faults().empty()) << context << ": " << terminal.faults().front();
  }

  Screen screen;
  Emulator terminal;
  int writes = 0;
  std::string last_bytes;
  // Declared last, so the members its callback uses are built before it and destroyed after it.
  TerminalRenderer renderer;
};

// Random-ish model work: texts with high codes and controls, line ends, placements, clears.
void RandomWork(std::mt19937& random, Screen& screen) {
  // One draw from 0 to 99 picks the kind of work: 45 in 100 are mixed texts, 30 line ends, 18
  // placements, 4 rows of one letter and 3 clears.
  std::uniform_int_distribution<int> pick(0, 99);
  const int operations = 1 + pick(random) % 12;
  for (int i = 0; i < operations; ++i) {
    const int kind = pick(random);
    if (kind < 45) {
      // Lengths run from 1 to 90, so some texts are wider than the 80 columns.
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
          c = controls[pick(random) % sizeof controls];
        }
      }
      screen.WriteChars(text);
    } else if (kind < 75) {
      screen.LineEnd();
    } else if (kind < 93) {
      screen.Place(1 + pick(random) % kRows, 1 + pick(random) % kColumns);
    } else if (kind < 97) {
      // Exactly 80 characters: started in column 1, they fill a row to its last column, the edge
      // where wrapping is decided.
      screen.WriteChars(std::string(80, static_cast<char>('a' + pick(random) % 26)));
    } else {
      screen.Clear();
    }
  }
}

// The sizes above 25 by 80 check that the renderer addresses its own picture and not the
// terminal's real edges.
struct RandomCase {
  unsigned seed;
  int rows;
  int columns;
};

class RendererFollowsModel : public ::testing::TestWithParam<RandomCase> {};

// Several operations pile up before each Show, so the renderer has to bring the terminal up to
// date with mixed scrolls, texts and clears at once. The seed fixes the sequence, so a failing
// case can be run again with the same library.
TEST_P(RendererFollowsModel, AfterEveryShow) {
  const RandomCase& param = GetParam();
  std::mt19937 random(param.seed);
  Rig rig(param.rows, param.columns);
  rig.screen.Clear();
  for (int round = 0; round < 300; ++round) {
    RandomWork(random, rig.screen);
    const bool cursor_visible = random() % 2 == 0;
    rig.Show(cursor_visible);
    rig.ExpectPicture(cursor_visible, "round " + std::to_string(round));
    // An ASSERT inside ExpectPicture leaves only that function; without this check the remaining
    // rounds would go on and repeat the failure.
    if (::testing::Test::HasFatalFailure()) return;
  }
  // The last round may have hidden the cursor; Finish has to leave it visible.
  rig.renderer.Finish(rig.screen);
  rig.ExpectPicture(true, "finish");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RendererFollowsModel,
                         ::testing::Values(RandomCase{1, 25, 80}, RandomCase{2, 25, 80},
                                           RandomCase{3, 25, 80}, RandomCase{4, 30, 100},
                                           RandomCase{5, 26, 81}),
                         [](const auto& info) {
                           const RandomCase& c = info.param;
                           // Test names may hold only letters, digits and underscores, hence forms
                           // like "Seed4On30x100".
                           return "Seed" + std::to_string(c.seed) + "On" + std::to_string(c.rows) +
                                  "x" + std::to_string(c.columns);
                         });

TEST(TerminalRenderer, ScrollIsLineFeedsInTheRegionNotARedraw) {
  Rig rig;
  rig.screen.Clear();
  for (int row = 1; row <= kRows; ++row) {
    rig.screen.Place(row, 1);
    // Rows 1 to 25 get the letters B to Z, so a row in the wrong place is noticed. 79 characters
    // stay clear of the last column and cause no wrap.
    rig.screen.WriteChars(std::string(79, static_cast<char>('A' + row)));
  }
  rig.Show(false);
  rig.screen.Place(24, 1);
  // A line end on row 24 scrolls rows 1 to 24 and leaves row 25 in place, hence the region 1;24
  // expected below.
  rig.screen.LineEnd();
  rig.screen.WriteChars("NEW");
  rig.Show(true);
  rig.ExpectPicture(true, "after one scroll");
  EXPECT_NE(rig.last_bytes.find("\x1b[1;24r"), std::string::npos);
  EXPECT_EQ(std::count(rig.last_bytes.begin(), rig.last_bytes.end(), '\n'), 1);
  // Sending even one of the 79-character rows again would exceed this limit.
  EXPECT_LT(rig.last_bytes.size(), 60U) << "a scroll must not redraw the rows";
}

TEST(TerminalRenderer, ManyScrollsAreAtMost24LineFeeds) {
  Rig rig;
  rig.screen.Clear();
  rig.screen.Place(25, 1);
  rig.screen.WriteChars("BOTTOM ROW");
  rig.Show(false);
  rig.screen.Place(24, 1);
  // After 24 scrolls nothing of the old rows 1 to 24 is left, so the other 76 need no line feeds
  // of their own. Row 25 must still read BOTTOM ROW.
  for (int i = 0; i < 100; ++i) rig.screen.LineEnd();
  rig.screen.WriteChars("X");
  rig.Show(false);
  rig.ExpectPicture(false, "after 100 scrolls");
  EXPECT_EQ(std::count(rig.last_bytes.begin(), rig.last_bytes.end(), '\n'), 24);
}

TEST(TerminalRenderer, UnchangedPictureSendsNothing) {
  Rig rig;
  rig.screen.Clear();
  rig.screen.WriteChars("HELLO");
  rig.Show(true);
  const int writes = rig.writes;
  rig.Show(true);
  // Counts calls of the output callback, so even an empty write would fail.
  EXPECT_EQ(rig.writes, writes);
}

TEST(TerminalRenderer, TypedCharacterIsASmallUpdate) {
  Rig rig;
  rig.screen.Clear();
  rig.screen.WriteChars("PROMPT? ");
  // Brings the terminal to the prompt first, so the bytes checked later are those of the digit
  // alone. No cursor move is among them, as the cursor already stands where the digit goes.
  rig.Show(true);
  rig.screen.WriteChars("7");
  rig.Show(true);
  rig.ExpectPicture(true, "echo");
  // Hide the cursor, the digit, show the cursor: nothing else.
  EXPECT_EQ(rig.last_bytes, "\x1b[?25l7\x1b[?25h");
}

TEST(TerminalRenderer, PendingWrapPutsTheCursorAtColumn80OfRow24) {
  Rig rig;
  rig.screen.Clear();
  rig.screen.Place(24, 1);
  rig.screen.WriteChars(std::string(80, 'W'));
  // Confirms the starting point: 80 characters from column 1 fill row 24, and the wrap is still
  // waiting.
  ASSERT_TRUE(rig.screen.WrapPending());
  rig.Show(true);
  rig.ExpectPicture(true, "pending wrap");
}

TEST(TerminalRenderer, BeepIsSentAsBel) {
  Rig rig;
  rig.screen.Clear();
  rig.screen.WriteChars("\a");
  rig.Show(false);
  EXPECT_EQ(rig.terminal.bells(), 1);
}

TEST(TerminalRenderer, RedrawRestoresAPictureOverwrittenWhileAway) {
  Rig rig;
  rig.screen.Clear();
  rig.screen.Place(12, 30);
  rig.screen.WriteChars("THE PICTURE \xb0\xb1\xb2");
  rig.screen.Place(25, 1);
  rig.screen.WriteChars("ROW 25");
  rig.Show(true);
  rig.terminal.Scribble(12, "[1]+  Stopped  zorvant");
  rig.terminal.Scribble(25, "$ fg");
  // The scribbles reached only the emulator, so for the renderer the picture is unchanged and a
  // plain Show would have nothing to send. Redraw gets no screen or cursor argument, yet both must
  // come back as last shown.
  rig.renderer.Redraw();
  rig.ExpectPicture(true, "after redraw");
}

TEST(TerminalRenderer, FirstShowClearsWhateverTheTerminalHeld) {
  Rig rig;  // the emulator starts full of dots
  // The model is not cleared here, so the renderer must itself replace the dots in the cells
  // around the X with blanks.
  rig.screen.WriteChars("X");
  rig.Show(false);
  rig.ExpectPicture(false, "first show");
}

}  // namespace
}  // namespace zorvant
