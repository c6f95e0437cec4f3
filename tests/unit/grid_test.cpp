// The grid every copy of the screen keeps: which rows count as blank.
#include "console/grid.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zorvant {
namespace {

TEST(Grid, RowIsBlankWhenEveryCellShowsABlank) {
  const struct {
    uint8_t code;
    bool blank;
  } cases[] = {{' ', true}, {0, true}, {255, true}, {'.', false}, {1, false}, {254, false}};
  for (const auto& c : cases) {
    Grid grid;
    grid.At(7, 1).code = 0;
    grid.At(7, kColumns).code = c.code;
    EXPECT_EQ(grid.RowBlank(7), c.blank) << "code " << int{c.code} << " in column 80";
    EXPECT_TRUE(grid.RowBlank(8));
  }
}

}  // namespace
}  // namespace zorvant
