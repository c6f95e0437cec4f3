// The character plot as the tests expect to see it: the axes, ticks and labels for a time base
// of 100 seconds, with the stars of a response placed over them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace zorvant::testing {

// The 25 rows of a plot, trailing blanks removed.
using PlotPicture = std::array<std::string, kRows>;

// The plot before any star: the value axis in column 1, the time axis of dots on row 11 with
// ticks every ten columns on rows 10 and 12, and the labels with `full_scale` as shown.
inline PlotPicture PlotAxes(std::string_view full_scale) {
  const std::string ticks =
      ".         .         .         .         .         .         .         .";
  PlotPicture picture;
  picture.fill(".");
  picture[0] = "...";
  picture[9] = ticks;
  picture[10] = std::string(kColumns, '.');
  picture[11] = ticks;
  picture[12] = ".   MAX. = " + std::string(full_scale);
  picture[13] = ".    TRANSIENT RESPONSE       TIME BASE 100 SECONDS";
  picture[20] = "...";
  picture[22] = "";
  picture[23] = "";
  return picture;
}

// `picture` with the star of column c on star_rows[c - 1], and the stars of the columns after
// the list up to column 80 on `rest_row`.
inline PlotPicture WithStars(PlotPicture picture, const std::vector<int>& star_rows, int rest_row) {
  for (int column = 1; column <= kColumns; ++column) {
    const auto index = static_cast<std::size_t>(column - 1);
    const int row = index < star_rows.size() ? star_rows[index] : rest_row;
    std::string& text = picture[static_cast<std::size_t>(row - 1)];
    if (text.size() < index + 1) text.resize(index + 1, ' ');
    text[index] = '*';
  }
  return picture;
}

}  // namespace zorvant::testing
