// The grid every copy of the screen keeps: rows and columns that cannot be swapped, and which
// rows count as blank.
#include "screen/grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

namespace zorvant {
namespace {

// A row is no column, and a bare number is neither until it is named one.
static_assert(!std::is_convertible_v<Row, Column> && !std::is_convertible_v<Column, Row>);
static_assert(!std::is_convertible_v<int, Row> && !std::is_convertible_v<int, Column>);
static_assert(!std::is_constructible_v<Column, Row>);

TEST(Grid, RowIsBlankWhenEveryCellShowsABlank) {
  const struct {
    uint8_t code;
    bool blank;
  } cases[] = {{' ', true}, {0, true}, {255, true}, {'.', false}, {1, false}, {254, false}};
  for (const auto& c : cases) {
    Grid grid;
    grid.At(Row{7}, Column{1}).code = 0;
    grid.At(Row{7}, Column{80}).code = c.code;
    EXPECT_EQ(grid.RowBlank(Row{7}), c.blank) << "code " << int{c.code} << " in column 80";
    EXPECT_TRUE(grid.RowBlank(Row{8}));
  }
}

}  // namespace
}  // namespace zorvant
