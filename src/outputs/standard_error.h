// The one door to standard error: every message of the program goes out through here, a line
// each, so that no name in it (a file, an option, a formula) can move the cursor of the terminal
// that shows it, clear its screen or set its title.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvant {

// `message` as standard error shows it: printable text as it is, plain non-ASCII included; a
// byte below 32 or 127 as \ooo (octal), a byte that is not part of valid UTF-8 as \xhh, a C1
// control (U+0080 to U+009F) as \u0080, a character that changes the direction of text (U+061C,
// U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) as \u202e, and a backslash as \\.
std::string EscapedMessage(std::string_view message);

// Writes each message, escaped, as a line of its own on standard error after the program's name
// ("zorvant: "): every message of the program is written so, and none carries the name itself.
void TellStandardError(std::string_view message);
// The line TellStandardError writes for `message`, without its line break: for the page, which
// shows what the program would say.
std::string StandardErrorLine(std::string_view message);
void TellStandardError(const std::vector<std::string>& messages);
// A line of standard error that is no message of the program's but says where to read on (the
// hint after a refusal): escaped, without the name.
void HintOnStandardError(std::string_view hint);

}  // namespace zorvant
