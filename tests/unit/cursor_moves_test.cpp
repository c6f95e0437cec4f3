// The cheapest cursor move, from a known cell, from a row whose column is unknown, and from
// nowhere known at all.
#include "codec/cursor_moves.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zorvant {
namespace {

// Row 5, columns 10 and 11, shows "ab" as the cells to be drawn there do; nothing else matches.
std::optional<std::string> SameAb(Row row, Column first, Column last) {
  if (row == Row{5} && first == Column{10} && last == Column{11}) return "ab";
  return std::nullopt;
}

TEST(CheapestMove, TakesTheShortestBytesThatNeverScroll) {
  const std::optional<Column> unknown;
  const struct {
    const char* name;
    std::optional<TerminalCursor> from;
    Position to;
    std::string bytes;
  } cases[] = {
      {"nowhere known", std::nullopt, {Row{3}, Column{5}}, "\x1b[3;5H"},
      {"already there", TerminalCursor{Row{5}, Column{10}}, {Row{5}, Column{10}}, ""},
      {"column unknown, next row", TerminalCursor{Row{5}, unknown}, {Row{6}, Column{1}}, "\r\n"},
      {"column unknown, same row",
       TerminalCursor{Row{5}, unknown},
       {Row{5}, Column{3}},
       "\r\x1b[2C"},
      {"two back", TerminalCursor{Row{5}, Column{10}}, {Row{5}, Column{8}}, "\b\b"},
      {"six back", TerminalCursor{Row{5}, Column{10}}, {Row{5}, Column{4}}, "\x1b[6D"},
      {"the same glyphs again", TerminalCursor{Row{5}, Column{10}}, {Row{5}, Column{12}}, "ab"},
      {"down from column 1", TerminalCursor{Row{5}, Column{1}}, {Row{7}, Column{1}}, "\n\n"},
      {"onto row 25", TerminalCursor{Row{24}, Column{1}}, {Row{25}, Column{1}}, "\n"},
      {"up", TerminalCursor{Row{7}, Column{10}}, {Row{3}, Column{10}}, "\x1b[4A"},
      {"down off column 1", TerminalCursor{Row{3}, Column{10}}, {Row{4}, Column{10}}, "\x1b[B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheapestMove(c.from, c.to, SameAb), c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace zorvant
