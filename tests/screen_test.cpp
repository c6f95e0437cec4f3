/*
 * Checks that a full row 24 leaves the wrap pending, so the line end after it scrolls twice.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvant {
namespace {

std::string Trimmed(const Screen& screen, int row) {
  std::string text = screen.RowText(row);
  // On an all-blank row the search gives npos, and npos + 1 is 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(Screen, EightyCharactersOnRow24ThenLineEndScrollTwice) {
  Screen screen;
  screen.Place(24, 1);
  screen.WriteChars(std::string(80, 'x'));
  EXPECT_TRUE(screen.WrapPending());
  screen.LineEnd();
  EXPECT_EQ(Trimmed(screen, 22), std::string(80, 'x'));
  EXPECT_EQ(Trimmed(screen, 23), "");
  EXPECT_EQ(Trimmed(screen, 24), "");
  EXPECT_EQ(screen.cursor(), (Cursor{24, 1}));
}

}  // namespace
}  // namespace zorvant
