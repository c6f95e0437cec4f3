#include "outputs/standard_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "screen/utf8_reader.h"

namespace zorvant {

namespace {
constexpr char kHexDigits[] = "0123456789abcdef";

// The length of the valid UTF-8 sequence of two or more bytes at the start of `text`, or 0.
std::size_t MultibyteLength(std::string_view text) {
  Utf8Reader reader;
  if (reader.Start(static_cast<uint8_t>(text[0])) != Utf8Reader::Read::kMore) return 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const Utf8Reader::Read read = reader.Continue(static_cast<uint8_t>(text[i]));
    if (read == Utf8Reader::Read::kCharacter) return i + 1;
    if (read != Utf8Reader::Read::kMore) return 0;
  }
  return 0;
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
      shown += static_cast<char>('0' + (byte >> 6));
      shown += static_cast<char>('0' + ((byte >> 3) & 7));
      shown += static_cast<char>('0' + (byte & 7));
    } else if (byte == '\\') {
      shown += "\\\\";
    } else if (byte < 0x80) {
      shown += static_cast<char>(byte);
    } else if (const std::size_t length = MultibyteLength(message); length == 0) {
      shown += "\\x";
      shown += kHexDigits[byte >> 4];
      shown += kHexDigits[byte & 15];
    } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(message[1]) <= 0x9F) {
      // U+0080 to U+009F: C2 80 to C2 9F.
      const auto code = static_cast<unsigned char>(message[1]);
      shown += "\\u00";
      shown += kHexDigits[code >> 4];
      shown += kHexDigits[code & 15];
      taken = 2;
    } else {
      shown += message.substr(0, length);
      taken = length;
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
  WriteLine(StandardErrorLine(message) + '\n');
}

void HintOnStandardError(std::string_view hint) {
  WriteLine(EscapedMessage(hint) + '\n');
}

void TellStandardError(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) TellStandardError(message);
}

}  // namespace zorvant
