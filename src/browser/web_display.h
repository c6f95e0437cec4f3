// The picture on the page: the renderer's bytes written to the page's 80 x 25 terminal, first
// setting its modes as the terminal guard does (autowrap off, the cursor hidden).
#pragma once

#include "codec/terminal_renderer.h"

namespace zorvant {

class WebDisplay : public TerminalRenderer {
 public:
  WebDisplay();
};

}  // namespace zorvant
