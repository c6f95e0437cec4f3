// The one key loop on a scripted wait: bytes across waits, a timed-out wait counted whole, a wait
// woken early counted for its time only, the end flushing what is pending, type-ahead at the
// front of a read, and the adapter's look before every key.
#include "codec/key_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"

namespace zorvant {
namespace {

// One scripted wait: what it gives, the bytes that came, how many of them are type-ahead.
struct ScriptedWait {
  ByteWait::Outcome outcome;
  std::string bytes;
  std::size_t type_ahead = 0;
};

ScriptedWait Bytes(std::string bytes, std::size_t type_ahead = 0) {
  return {ByteWait::Outcome::kBytes, std::move(bytes), type_ahead};
}
const ScriptedWait kTimedOut{ByteWait::Outcome::kTimedOut, ""};
const ScriptedWait kWoken{ByteWait::Outcome::kWoken, ""};
const ScriptedWait kEnded{ByteWait::Outcome::kEnded, ""};

class ScriptedKeys : public KeyLoop {
 public:
  ScriptedKeys(KeyDecoder::Source decoding, const std::vector<ScriptedWait>& waits)
      : KeyLoop(decoding), waits_(waits.begin(), waits.end()) {}
  std::vector<int> timeouts_asked;
  int looks = 0;
  int throw_at_look = -1;  // the look before a key that throws, counted from 1

 private:
  ByteWait WaitForBytes(std::span<uint8_t> buffer, int timeout_ms) override {
    timeouts_asked.push_back(timeout_ms);
    if (waits_.empty()) {
      ADD_FAILURE() << "a wait more than the script has";
      return {.outcome = ByteWait::Outcome::kEnded};
    }
    const ScriptedWait wait = waits_.front();
    waits_.pop_front();
    EXPECT_LE(wait.bytes.size(), buffer.size());
    std::memcpy(buffer.data(), wait.bytes.data(), wait.bytes.size());
    return {.outcome = wait.outcome, .count = wait.bytes.size(), .type_ahead = wait.type_ahead};
  }
  void BeforeEachKey() override {
    if (++looks == throw_at_look) throw ProgramInterrupted{15};
  }

  std::deque<ScriptedWait> waits_;
};

struct KeyLoopCase {
  const char* name;
  KeyDecoder::Source decoding;
  std::vector<ScriptedWait> waits;
  std::vector<Key> keys;
  // What each wait was asked to wait at most. A wait's own time counts against the next, so a
  // timeout may be asked up to kSlackMs less than here (the script's waits take next to none).
  std::vector<int> timeouts;
};
constexpr int kSlackMs = 50;

class KeyLoopKeys : public ::testing::TestWithParam<KeyLoopCase> {};

TEST_P(KeyLoopKeys, DecodeAndCountTheWaits) {
  const KeyLoopCase& c = GetParam();
  ScriptedKeys source(c.decoding, c.waits);
  for (const Key& expected : c.keys) EXPECT_EQ(source.NextKey(), expected);
  ASSERT_EQ(source.timeouts_asked.size(), c.timeouts.size());
  for (std::size_t i = 0; i < c.timeouts.size(); ++i) {
    const int asked = source.timeouts_asked[i];
    const int expected = c.timeouts[i];
    EXPECT_TRUE(expected < 0 ? asked == expected : asked <= expected && asked > expected - kSlackMs)
        << "wait " << i << " asked " << asked << ", not " << expected;
  }
}

constexpr auto kTerminal = KeyDecoder::Source::kTerminal;
constexpr auto kPipe = KeyDecoder::Source::kPipe;
const Key kA = CharacterKey('a');
const Key k5 = CharacterKey('5');

INSTANTIATE_TEST_SUITE_P(
    Waits, KeyLoopKeys,
    ::testing::Values(
        // CR at the end of one read and its LF at the start of the next: one Enter.
        KeyLoopCase{"BytesAcrossWaits",
                    kPipe,
                    {Bytes("a\r"), Bytes("\n5"), kEnded},
                    {kA, kEnterKey, k5, kEndOfInputKey, kEndOfInputKey},
                    {-1, -1, -1}},
        // The clock saw next to nothing of a wait that timed out: the whole timeout passed.
        KeyLoopCase{"TimedOutWaitCountsItsWholeTimeout",
                    kTerminal,
                    {Bytes("\x1b"), kTimedOut, Bytes("5")},
                    {kEscKey, k5},
                    {-1, 100, -1}},
        // A signal woke the wait at once: the ESC still waits, and 5 after it is Alt+5.
        KeyLoopCase{"WokenWaitCountsOnlyItsTime",
                    kTerminal,
                    {Bytes("\x1b"), kWoken, Bytes("5")},
                    {CharacterKey(0)},
                    {-1, 100, 100}},
        // What is pending when the bytes end becomes keys, then the end for ever.
        KeyLoopCase{"EndFlushesWhatIsPending",
                    kPipe,
                    {Bytes("a\x1b"), kEnded},
                    {kA, kEscKey, kEndOfInputKey, kEndOfInputKey},
                    {-1, -1}},
        KeyLoopCase{"EndWithNothingPending", kPipe, {kEnded}, {kEndOfInputKey}, {-1}},
        // The type-ahead's LF is an Enter; the LF after it, typed in raw mode, is Ctrl-J.
        KeyLoopCase{"TypeAheadAtTheFrontOfARead",
                    kTerminal,
                    {Bytes("5\na\n", 2)},
                    {k5, kEnterKey, kA, CharacterKey('\n')},
                    {-1}}),
    testing::CaseName());

// The adapter looks before every key, also one that waits decoded already: a termination noted
// meanwhile is not held up by the keys of one read.
TEST(KeyLoopLooks, BeforeEveryKeyEvenADecodedOne) {
  ScriptedKeys source(kPipe, {Bytes("a5")});
  source.throw_at_look = 3;  // one before the wait and one after it gave the first key
  EXPECT_EQ(source.NextKey(), kA);
  EXPECT_THROW(source.NextKey(), ProgramInterrupted);
  EXPECT_EQ(source.timeouts_asked.size(), 1U);
}

}  // namespace
}  // namespace zorvant
