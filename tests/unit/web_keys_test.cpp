// The browser's key source on a stand-in for the page's host: the bytes the page's terminal
// sends become keys as a terminal's do, Ctrl-C and Ctrl-\ end the program as the signals do,
// Ctrl-Z is dropped, a lone Esc waits out its timeout, and scripted keys end as a pipe's.
#include "browser/web_keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "browser/host.h"
#include "case_name.h"

namespace zorvant {

namespace {
// What each wait of the key source gets: bytes, a timeout (nothing came), or the end.
struct TimedOut {};
struct Ended {};
using Reply = std::variant<std::string, TimedOut, Ended>;

std::deque<Reply> replies;
std::vector<int> timeouts_asked;
std::deque<std::string> turn_replies;  // the bytes typed by each turn the page is given
int turns = 0;
}  // namespace

int HostReadKeys(uint8_t* buffer, int size, int timeout_ms) {
  timeouts_asked.push_back(timeout_ms);
  if (replies.empty()) return -1;
  const Reply reply = replies.front();
  replies.pop_front();
  if (std::holds_alternative<TimedOut>(reply)) return 0;
  if (std::holds_alternative<Ended>(reply)) return -1;
  const std::string& bytes = std::get<std::string>(reply);
  EXPECT_LE(static_cast<int>(bytes.size()), size);
  std::memcpy(buffer, bytes.data(), bytes.size());
  return static_cast<int>(bytes.size());
}
int HostTakeTurn(uint8_t* buffer, int size) {
  ++turns;
  if (turn_replies.empty()) return 0;
  const std::string bytes = turn_replies.front();
  turn_replies.pop_front();
  EXPECT_LE(static_cast<int>(bytes.size()), size);
  std::memcpy(buffer, bytes.data(), bytes.size());
  return static_cast<int>(bytes.size());
}
bool HostKeysAreAStream() {
  return false;
}
void HostWrite(std::string_view /*bytes*/) {}
void HostEnded(int /*status*/, std::string_view /*meaning*/) {}

namespace {

using testing::PrintTo;

struct WebKeysCase {
  const char* name;
  bool stream;
  std::vector<Reply> replies;
  std::vector<Key> keys;         // taken before the end or the interruption
  std::optional<int> interrupt;  // the signal the next key wait ends the program with
};

class WebKeys : public ::testing::TestWithParam<WebKeysCase> {};

TEST_P(WebKeys, DecodeAsTheTerminalDoes) {
  const WebKeysCase& c = GetParam();
  replies.assign(c.replies.begin(), c.replies.end());
  timeouts_asked.clear();
  WebKeySource source(c.stream);
  for (const Key& expected : c.keys) EXPECT_EQ(source.NextKey(), expected);
  if (c.interrupt) {
    try {
      source.NextKey();
      ADD_FAILURE() << "no interruption";
    } catch (const ProgramInterrupted& interrupted) {
      EXPECT_EQ(interrupted.signal, *c.interrupt);
    }
  } else if (c.stream) {
    EXPECT_EQ(source.NextKey(), kEndOfInputKey);
  }
}

const Key k2 = CharacterKey('2');
const Key k5 = CharacterKey('5');

INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeys,
    ::testing::Values(WebKeysCase{"EnterIsCrLineFeedIsACharacter",
                                  false,
                                  {std::string("2\r\n")},
                                  {k2, kEnterKey, CharacterKey(10)},
                                  std::nullopt},
                      WebKeysCase{"CtrlCIsSigint",
                                  false,
                                  {std::string("2\x03"
                                               "5")},
                                  {},
                                  SIGINT},
                      WebKeysCase{
                          "CtrlBackslashIsSigquit", false, {std::string("\x1c")}, {}, SIGQUIT},
                      WebKeysCase{"CtrlZDoesNothing",
                                  false,
                                  {std::string("\x1a"
                                               "5")},
                                  {k5},
                                  std::nullopt},
                      WebKeysCase{"LoneEscAfterItsTimeout",
                                  false,
                                  {std::string("\x1b"), TimedOut{}},
                                  {kEscKey},
                                  std::nullopt},
                      WebKeysCase{"EscThenKeyIsOneKey",
                                  false,
                                  {std::string("\x1b"), std::string("5")},
                                  {CharacterKey(0)},
                                  std::nullopt},
                      WebKeysCase{"StreamLineFeedIsEnterThenItEnds",
                                  true,
                                  {std::string("5\n"), Ended{}},
                                  {k5, kEnterKey},
                                  std::nullopt},
                      WebKeysCase{"StreamKeepsControlBytes",
                                  true,
                                  {std::string("\x03\n")},
                                  {CharacterKey(3), kEnterKey},
                                  std::nullopt}),
    testing::CaseName());

TEST(WebKeysTimeout, TheLoneEscWaitsItsHundredMilliseconds) {
  replies.assign({std::string("\x1b"), TimedOut{}, std::string("5")});
  timeouts_asked.clear();
  WebKeySource source(false);
  EXPECT_EQ(source.NextKey(), kEscKey);
  EXPECT_EQ(source.NextKey(), k5);
  // For ever before a key, the ESC's timeout after it, for ever again once it was a key.
  EXPECT_EQ(timeouts_asked, (std::vector<int>{-1, 100, -1}));
}

// A solve's step boundaries: the page has its turn only once kTurnMs have passed since the last
// key or turn; what was typed meanwhile is kept for the next key wait, and a Ctrl-C or
// Ctrl-\ among it ends the solve at that boundary.
struct TurnCase {
  const char* name;
  std::string typed;             // during the solve
  std::optional<int> interrupt;  // the signal the boundary ends the solve with
  std::vector<Key> keys;         // taken by the key waits after the solve
};

class WebKeysTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(WebKeysTurn, ThePageHasItsTurnDuringASolve) {
  const TurnCase& c = GetParam();
  replies.clear();
  turn_replies.assign({c.typed});
  turns = 0;
  WebKeySource source(false);
  source.AtStepBoundary();
  EXPECT_EQ(turns, 0) << "a turn before " << WebKeySource::kTurnMs << " ms of solving";
  std::this_thread::sleep_for(std::chrono::milliseconds(WebKeySource::kTurnMs + 5));
  try {
    source.AtStepBoundary();
    EXPECT_FALSE(c.interrupt) << "no interruption";
  } catch (const ProgramInterrupted& interrupted) {
    ASSERT_TRUE(c.interrupt) << "interrupted by " << interrupted.signal;
    EXPECT_EQ(interrupted.signal, *c.interrupt);
  }
  EXPECT_EQ(turns, 1);
  source.AtStepBoundary();  // the turn just had: none again at once
  EXPECT_EQ(turns, 1);
  for (const Key& expected : c.keys) EXPECT_EQ(source.NextKey(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeysTurn,
    ::testing::Values(TurnCase{"NothingTyped", "", std::nullopt, {}},
                      TurnCase{
                          "TypedAheadForTheNextQuestion", "5\r", std::nullopt, {k5, kEnterKey}},
                      TurnCase{"CtrlCEndsTheSolve", "5\x03", SIGINT, {}},
                      TurnCase{"CtrlBackslashEndsTheSolve", "\x1c", SIGQUIT, {}},
                      TurnCase{"CtrlZDoesNothing", "\x1a", std::nullopt, {}}),
    testing::CaseName());

TEST(WebKeysTurn, AScriptedRunHasNoTurns) {
  turns = 0;
  WebKeySource source(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(WebKeySource::kTurnMs + 5));
  source.AtStepBoundary();
  EXPECT_EQ(turns, 0);
}

}  // namespace
}  // namespace zorvant
