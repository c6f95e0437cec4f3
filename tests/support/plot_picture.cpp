/*
 * Builds the expected screen as 25 strings, first the axes and labels, then one star per column
 * written over whatever stands there.
 */
#include "plot_picture.h"

#include <cstddef>

namespace zorvant::testing {

PlotPicture PlotAxes(std::string_view full_scale) {
  const std::string ticks =
      ".         .         .         .         .         .         .         .";
  PlotPicture picture;
  // Row 25 keeps this dot, while rows 23 and 24 are blanked below.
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

PlotPicture WithStars(PlotPicture picture, const std::vector<int>& star_rows, int rest_row) {
  for (int column = 1; column <= kColumns; ++column) {
    const auto index = static_cast<std::size_t>(column - 1);
    const int row = index < star_rows.size() ? star_rows[index] : rest_row;
    std::string& text = picture[static_cast<std::size_t>(row - 1)];
    // A short row grows just as far as the star, so no trailing blank appears.
    if (text.size() < index + 1) text.resize(index + 1, ' ');
    text[index] = '*';
  }
  return picture;
}

}  // namespace zorvant::testing
