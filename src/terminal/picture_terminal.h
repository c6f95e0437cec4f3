// The terminal that will show the picture, found at start before anything is written to it.
#pragma once

#include <optional>
#include <string>

namespace zorvant {

struct PictureTerminal {
  int fd = -1;                         // the terminal's descriptor, -1 when refused
  std::optional<std::string> refusal;  // why it cannot show the picture
};

// Standard output when it is a terminal (`on_standard_output`), else standard input's terminal
// opened for writing (standard input itself may be read-only). Refused when TERM=dumb (without
// the escape sequences of cursor addressing there is no picture to draw) and when the terminal
// is known to be smaller than 80 x 25.
PictureTerminal FindPictureTerminal(bool on_standard_output);

// True when standard error is the terminal on `picture_fd`, where an error row is already in
// sight.
bool StandardErrorShowsThePicture(int picture_fd);

}  // namespace zorvant
