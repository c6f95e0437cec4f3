// placeholder
#include "console/key_decoder.h"

namespace zorvant {
KeyDecoder::KeyDecoder(Source source) : source_(source) {}
void KeyDecoder::Feed(uint8_t byte) { keys_.push_back(CharacterKey(byte)); }
void KeyDecoder::Elapse(int) {}
void KeyDecoder::Close() {}
// The queue must hold a key, since front and pop_front on an empty deque are undefined: HasKey has
// to be true first.
Key KeyDecoder::TakeKey() {
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}
int KeyDecoder::MillisecondsUntilTimeout() const { return -1; }
}  // namespace zorvant
