/*
 * Passes the renderer's bytes to the host, and writes the mode-setting sequence once at
 * construction.
 */
#include "browser/web_display.h"

#include <string_view>

#include "browser/host.h"
#include "codec/escape_sequences.h"

namespace zorvant {

WebDisplay::WebDisplay() : TerminalRenderer([](std::string_view bytes) { HostWrite(bytes); }) {
  HostWrite(escape::kEnterModes);
}

}  // namespace zorvant
