// The character plot as the tests expect to see it: the axes, ticks and labels for a time base
// of 100 seconds, with the stars of a response placed over them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen.h"

namespace zorvant::testing {

// The 25 rows of a plot, trailing blanks removed.
using PlotPicture = std::array<std::string, kRows>;

// The plot before any star: the value axis in column 1, the time axis of dots on row 11 with
// ticks every ten columns on rows 10 and 12, and the labels with `full_scale` as shown.
PlotPicture PlotAxes(std::string_view full_scale);

// `picture` with the star of column c on star_rows[c - 1], and the stars of the columns after
// the list up to column 80 on `rest_row`.
PlotPicture WithStars(PlotPicture picture, const std::vector<int>& star_rows, int rest_row);

}  // namespace zorvant::testing
