/*
 * Carries calls between the C++ program and the page's Module.zorvantHost object. Each Host
 * function forwards to a JavaScript body that calls or reads one member of that object. The two
 * that fetch keys await a promise, which suspends the C++ caller until it settles; the others run
 * straight through.
 */
#include "browser/host.h"

#include <emscripten.h>

// Module.zorvantHost is the object the page hands the module when it creates it.
// NOLINTBEGIN: the macros write JavaScript, not C++.
// clang-format off
EM_ASYNC_JS(int, zorvant_read_keys, (uint8_t* buffer, int size, int timeout_ms), {
  const bytes = await Module.zorvantHost.readKeys(size, timeout_ms);
  if (bytes === null) return -1;
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});

// Unlike readKeys, there is no null case here: no keys means an empty array, giving 0.
EM_ASYNC_JS(int, zorvant_take_turn, (uint8_t* buffer, int size), {
  const bytes = await Module.zorvantHost.takeTurn(size);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});

EM_JS(int, zorvant_keys_are_a_stream, (), { return Module.zorvantHost.keysAreAStream ? 1 : 0; });

// slice copies the bytes out of the module's memory, so the host's array stays unchanged when C++
// reuses that memory.
EM_JS(void, zorvant_write, (const char* bytes, int size), {
  Module.zorvantHost.write(HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, zorvant_ended, (int status, const char* meaning, int size), {
  const text = new TextDecoder().decode(HEAPU8.slice(meaning, meaning + size));
  Module.zorvantHost.ended(status, text);
});
// clang-format on
// NOLINTEND

namespace zorvant {

int HostReadKeys(uint8_t* buffer, int size, int timeout_ms) {
  return zorvant_read_keys(buffer, size, timeout_ms);
}

int HostTakeTurn(uint8_t* buffer, int size) {
  return zorvant_take_turn(buffer, size);
}

bool HostKeysAreAStream() {
  return zorvant_keys_are_a_stream() != 0;
}

void HostWrite(std::string_view bytes) {
  zorvant_write(bytes.data(), static_cast<int>(bytes.size()));
}

void HostEnded(int status, std::string_view meaning) {
  zorvant_ended(status, meaning.data(), static_cast<int>(meaning.size()));
}

}  // namespace zorvant
