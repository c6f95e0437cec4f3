/*
 * Turns messages into escaped lines and writes them to stderr. EscapedMessage walks the bytes from
 * the front, copying or escaping one character at a time, with MultibyteAtStart judging those that
 * begin at 0x80 or above. Messages and hints alike pass through it before WriteLine sends and
 * flushes them.
 */
#include "outputs/standard_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "screen/utf8_reader.h"

namespace zorvant {

namespace {
constexpr char kHexDigits[] = "0123456789abcdef";

// The valid UTF-8 sequence of two or more bytes at the start of `text`: its length, or 0, and
// its character.
struct Multibyte {
  std::size_t length = 0;
  char32_t character = 0;
};

// `text` must not be empty. Bytes are fed to the reader until it completes a character; a sequence
// cut off by the end of `text` gives length 0.
Multibyte MultibyteAtStart(std::string_view text) {
  Utf8Reader reader;
  if (reader.Start(static_cast<uint8_t>(text[0])) != Utf8Reader::Read::kMore) return {};
  for (std::size_t i = 1; i < text.size(); ++i) {
    const Utf8Reader::Read read = reader.Continue(static_cast<uint8_t>(text[i]));
    if (read == Utf8Reader::Read::kCharacter) return {i + 1, reader.character()};
    if (read != Utf8Reader::Read::kMore) return {};
  }
  return {};
}

// A C1 control, which a terminal may obey, or a character that changes the direction of the text
// after it, which would show a message's words in another order.
bool ShownByItsCode(char32_t character) {
  return (character >= 0x80 && character <= 0x9F) || character == 0x61C || character == 0x200E ||
         character == 0x200F || (character >= 0x202A && character <= 0x202E) ||
         (character >= 0x2066 && character <= 0x2069);
}
}  // namespace

std::string EscapedMessage(std::string_view message) {
  std::string shown;
  shown.reserve(message.size());
  while (!message.empty()) {
    const auto byte = static_cast<unsigned char>(message[0]);
    std::size_t taken = 1;
    if (byte < 32 || byte == 127) {
      shown += '\\';
      // Three octal digits, the top two bits first: 27 gives \033 and 127 gives \177.
      shown += static_cast<char>('0' + (byte >> 6));
      shown += static_cast<char>('0' + ((byte >> 3) & 7));
      shown += static_cast<char>('0' + (byte & 7));
    } else if (byte == '\\') {
      shown += "\\\\";
    } else if (byte < 0x80) {
      shown += static_cast<char>(byte);
    } else if (const Multibyte multibyte = MultibyteAtStart(message); multibyte.length == 0) {
      // Only this byte is taken, so reading resumes at the next one, which may start a valid
      // character.
      shown += "\\x";
      shown += kHexDigits[byte >> 4];
      shown += kHexDigits[byte & 15];
    } else {
      taken = multibyte.length;
      if (ShownByItsCode(multibyte.character)) {
        shown += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
          shown += kHexDigits[(multibyte.character >> shift) & 15];
      } else {
        shown += message.substr(0, taken);
      }
    }
    message.remove_prefix(taken);
  }
  return shown;
}

namespace {
void WriteLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}
}  // namespace

std::string StandardErrorLine(std::string_view message) {
  return "zorvant: " + EscapedMessage(message);
}

void TellStandardError(std::string_view message) {
  // The line break is added after escaping, which would have turned it into \012.
  WriteLine(StandardErrorLine(message) + '\n');
}

void HintOnStandardError(std::string_view hint) {
  WriteLine(EscapedMessage(hint) + '\n');
}

void TellStandardError(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) TellStandardError(message);
}

}  // namespace zorvant
