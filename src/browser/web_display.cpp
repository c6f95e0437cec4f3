/*
 * Connects the terminal renderer's output to the page.
 */
#include "browser/web_display.h"

#include <string_view>

#include "browser/host.h"

namespace zorvant {

// The lambda captures nothing, so it can't dangle.
WebDisplay::WebDisplay() : TerminalRenderer([](std::string_view bytes) { HostWrite(bytes); }) {}

}  // namespace zorvant
