// The page's side of the program: what the JavaScript host (Module.zorvantHost, the object the
// page or the tests' runner hands the module) gives it. Keys arrive as the bytes a terminal
// sends; the picture leaves as the bytes a terminal reads.
#pragma once

#include <cstdint>
#include <string_view>

namespace zorvant {

// Waits until keys come (their bytes copied to `buffer`, at most `size`: the count), until
// `timeout_ms` has passed without one (0; -1 waits for ever), or until the keys have ended (-1,
// only when they are a stream). The program sleeps in this wait while the page runs on.
int HostReadKeys(uint8_t* buffer, int size, int timeout_ms);
// Lets the page have its turn (its events, its drawing) in the middle of a solve, then copies the
// bytes typed so far to `buffer` (at most `size`: the count, 0 when none).
int HostTakeTurn(uint8_t* buffer, int size);
// The keys are a stream that ends (a scripted run), not a terminal's keyboard.
bool HostKeysAreAStream();
// Bytes for the terminal on the page.
void HostWrite(std::string_view bytes);
// The program has ended with `status`, as a process's exit status, for the reason `meaning`
// says (EndingText).
void HostEnded(int status, std::string_view meaning);

}  // namespace zorvant
