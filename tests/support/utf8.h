// The one character that a UTF-8 sequence of one to four bytes encodes, read by the tests
// independently of the program's own decoding.
#pragma once

#include <string_view>

namespace zorvant::testing {

// `utf8` holds exactly one well-formed sequence.
char32_t CodePoint(std::string_view utf8);

}  // namespace zorvant::testing
