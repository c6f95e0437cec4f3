/*
 * Checks how bytes and silences become keys, by running scripts of steps through a KeyDecoder and
 * comparing the whole list of keys that comes out. Two tables of cases share the Decode helper,
 * one for each source. On a terminal, time settles an unfinished sequence; on a pipe, time counts
 * for nothing and only further bytes or a final flush settle it. The last two tests drive the
 * decoder by hand to watch the timeout it reports between bytes.
 */
#include "codec/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"

namespace zorvant {
namespace {

using Source = KeyDecoder::Source;

// A step of input: bytes arriving together, or a silence of so many milliseconds; the bytes
// may be type-ahead that a cooked terminal translated.
struct Step {
  // Decode feeds the bytes before it lets the pause pass, so a step with both would mean silence
  // after the bytes.
  std::string bytes;
  int pause_ms = 0;
  // Holds for every byte of the step; a read that is only partly type-ahead needs two steps.
  bool type_ahead = false;
};

// A literal passed here ends at its first NUL, so a script with a NUL byte needs a std::string
// built with an explicit length.
Step Bytes(std::string bytes) {
  return {std::move(bytes), 0};
}
Step Pause(int ms) {
  return {"", ms};
}
Step TypeAhead(std::string bytes) {
  return {std::move(bytes), 0, true};
}

// Keys are drained after each step but gathered in one list, so a case checks their order and
// number, not the step that produced them. Without flush, whatever is still undecided at the end
// gives no key.
std::vector<Key> Decode(Source source, const std::vector<Step>& steps, bool flush = false) {
  KeyDecoder decoder(source);
  std::vector<Key> keys;
  for (const Step& step : steps) {
    for (const char byte : step.bytes) {
      if (step.type_ahead) {
        decoder.FeedTypeAhead(static_cast<uint8_t>(byte));
      } else {
        decoder.Feed(static_cast<uint8_t>(byte));
      }
    }
    if (step.pause_ms > 0) decoder.Elapse(step.pause_ms);
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  }
  // Flushing can itself produce keys, for example from a trailing ESC on a pipe, so the queue is
  // drained once more after it.
  if (flush) decoder.Flush();
  while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  return keys;
}

// The character key with code 0, which the cases expect for keys that have no character, such as
// Alt combinations and most arrows.
constexpr Key kNul = CharacterKey(0);
// Expected for a character that has no code to type, and for malformed UTF-8.
constexpr Key kWhat = CharacterKey('?');
// The cast matters for codes above 127: where char is signed, '\x82' is negative, and the cast
// brings it back to 130.
Key Char(char c) {
  return CharacterKey(static_cast<uint8_t>(c));
}

struct DecoderCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Key> keys;
};

using testing::PrintTo;

class TerminalDecoder : public ::testing::TestWithParam<DecoderCase> {};

// There is no flush here, so EscNotYetAt99Ms can expect an empty list: its ESC is still undecided
// when the script ends.
TEST_P(TerminalDecoder, DecodesKeys) {
  EXPECT_EQ(Decode(Source::kTerminal, GetParam().steps), GetParam().keys);
}

// Pauses add up only until the next byte: 99 + 1 ms releases a lone ESC, while ESC, 60 ms, '[', 60
// ms, 'D' is still one left arrow although 120 ms passed. A byte that breaks a sequence is decoded
// afresh, so ESC [ 1 CR gives NUL and then Enter. Malformed UTF-8 is refused even when its bits
// would give a character: E0 81 81 would work out to U+0041, 'A', yet gives one '?'. The literal
// "\xc3" "AB\r" is split because a hex escape would otherwise take in A and B as digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalDecoder,
    ::testing::Values(
        DecoderCase{"PlainLetters", {Bytes("aZ9 ")}, {Char('a'), Char('Z'), Char('9'), Char(' ')}},
        DecoderCase{"CrIsEnterLfIsCharacter", {Bytes("\r\n\r")}, {kEnterKey, Char(10), kEnterKey}},
        // Typed before raw mode: the cooked terminal made each Enter a LF. After it, raw again.
        DecoderCase{"TypeAheadLfIsEnterThenLfIsCharacter",
                    {TypeAhead("2\n\n1\n"), Bytes("3\n\r")},
                    {Char('2'), kEnterKey, kEnterKey, Char('1'), kEnterKey, Char('3'), Char(10),
                     kEnterKey}},
        DecoderCase{"DelAndBsAreBackspace", {Bytes("\x7f\b")}, {kBackspaceKey, kBackspaceKey}},
        DecoderCase{"ControlsStayTheirCodes", {Bytes("\t\x07\x03")}, {Char(9), Char(7), Char(3)}},
        DecoderCase{"LeftArrowBothForms", {Bytes("\x1b[D\x1bOD")}, {kBackspaceKey, kBackspaceKey}},
        DecoderCase{"OtherArrowsAndKeysGiveNul",
                    {Bytes("\x1b[A\x1b[B\x1b[C\x1b[H\x1bOF\x1b[2~\x1b[3~\x1b[5~\x1b[15~")},
                    {kNul, kNul, kNul, kNul, kNul, kNul, kNul, kNul, kNul}},
        DecoderCase{"ControlLeftWithParametersIsNotLeft", {Bytes("\x1b[1;5D")}, {kNul}},
        DecoderCase{"FunctionKeysSs3", {Bytes("\x1bOP\x1bOQ\x1bOS")}, {kNul, kNul, kNul}},
        DecoderCase{
            "SequenceThenTextRightAway", {Bytes("\x1b[1;5Cab")}, {kNul, Char('a'), Char('b')}},
        DecoderCase{"LoneEscAfter100Ms", {Bytes("\x1b"), Pause(99), Pause(1)}, {kEscKey}},
        DecoderCase{"EscNotYetAt99Ms", {Bytes("\x1b"), Pause(99)}, {}},
        DecoderCase{"EscThenKeyAfterTimeout",
                    {Bytes("\x1b"), Pause(100), Bytes("x")},
                    {kEscKey, Char('x')}},
        DecoderCase{"AltKeyIsOneNul", {Bytes("\x1bx"), Pause(200)}, {kNul}},
        DecoderCase{"AltEnterIsOneNul", {Bytes("\x1b\r")}, {kNul}},
        DecoderCase{"AltUtf8IsOneNul", {Bytes("\x1b\xc3\xa9z")}, {kNul, Char('z')}},
        DecoderCase{"AltEscIsOneNul", {Bytes("\x1b\x1b"), Pause(100)}, {kNul}},
        DecoderCase{"AltLeftIsOneNul", {Bytes("\x1b\x1b[D")}, {kNul}},
        DecoderCase{
            "AltEscThenAKeyKeepsTheKey", {Bytes("\x1b\x1bx\r")}, {kNul, Char('x'), kEnterKey}},
        DecoderCase{
            "ThreeEscsAreAltEscThenEsc", {Bytes("\x1b\x1b\x1b"), Pause(100)}, {kNul, kEscKey}},
        DecoderCase{"SplitSequenceWithinTimeout",
                    {Bytes("\x1b"), Pause(60), Bytes("["), Pause(60), Bytes("D")},
                    {kBackspaceKey}},
        DecoderCase{
            "SplitLongSequenceWithinTimeout",
            {Bytes("\x1b["), Pause(50), Bytes("1;"), Pause(50), Bytes("5"), Pause(99), Bytes("C")},
            {kNul}},
        DecoderCase{"SequenceCutByTimeoutIsOneNul",
                    {Bytes("\x1b[1"), Pause(100), Bytes("~")},
                    {kNul, Char('~')}},
        DecoderCase{"AtSignEndsASequence", {Bytes("\x1b[11@")}, {kNul}},
        DecoderCase{"SequenceBrokenByControlByte", {Bytes("\x1b[1\r")}, {kNul, kEnterKey}},
        DecoderCase{"Utf8TwoAndThreeBytes",
                    // e acute is code 130, the box line U+2500 code 196, pi U+03C0 code 227.
                    {Bytes("\xc3\xa9\xe2\x94\x80\xcf\x80")},
                    {Char('\x82'), Char('\xc4'), Char('\xe3')}},
        DecoderCase{"Utf8SplitAcrossReads",
                    {Bytes("\xe2"), Pause(30), Bytes("\x94"), Pause(30), Bytes("\x80")},
                    {Char('\xc4')}},
        DecoderCase{"NoteSignTypedIsQuestionMarkNotEnter", {Bytes("\xe2\x99\xaa")}, {kWhat}},
        DecoderCase{"SmileyTypedIsQuestionMark", {Bytes("\xe2\x98\xba")}, {kWhat}},
        DecoderCase{"CharacterOutsideCodePageIsQuestionMark",
                    {Bytes("\xe2\x82\xac\xf0\x9f\x98\x80")},
                    {kWhat, kWhat}},
        DecoderCase{"StrayContinuationByte", {Bytes("\x80z")}, {kWhat, Char('z')}},
        DecoderCase{"NeverALeadByte", {Bytes("\xc0\xff")}, {kWhat, kWhat}},
        DecoderCase{"LeadByteCutShort", {Bytes("\xe2\x94z")}, {kWhat, Char('z')}},
        DecoderCase{"LeadByteCutShortThenTextIsBackInGround",
                    {Bytes("\xc3"
                           "AB\r")},
                    {kWhat, Char('A'), Char('B'), kEnterKey}},
        DecoderCase{"LeadByteCutByTimeout", {Bytes("\xc3"), Pause(100)}, {kWhat}},
        DecoderCase{"OverlongEncoding", {Bytes("\xe0\x81\x81")}, {kWhat}},
        DecoderCase{"Surrogate", {Bytes("\xed\xa0\x80")}, {kWhat}},
        DecoderCase{"BeyondLastCodePoint", {Bytes("\xf4\x90\x80\x80")}, {kWhat}},
        DecoderCase{"NoBreakSpaceIsCode255", {Bytes("\xc2\xa0")}, {Char('\xff')}}),
    testing::CaseName());

// A fixture of its own, since GoogleTest runs each TEST_P of a fixture with all the cases
// instantiated for it, and the same bytes differ by source: ESC x is one NUL on a terminal but Esc
// and then x on a pipe.
class PipeDecoder : public ::testing::TestWithParam<DecoderCase> {};

// The flush stands for the end of the stream. Without it EscAtTheEnd would lose its Esc, as no
// timeout releases it on a pipe.
TEST_P(PipeDecoder, DecodesKeys) {
  EXPECT_EQ(Decode(Source::kPipe, GetParam().steps, /*flush=*/true), GetParam().keys);
}

// A LF straight after a CR belongs to that CR: CR CR LF is two Enters, and so is LF CR, where the
// order is reversed. In NoTimingInPipes a full second passes after ESC, yet "[D" still completes
// the left arrow.
INSTANTIATE_TEST_SUITE_P(
    Keys, PipeDecoder,
    ::testing::Values(
        DecoderCase{"LfCrAndCrLfAreOneEnterEach",
                    {Bytes("a\nb\rc\r\nd")},
                    {Char('a'), kEnterKey, Char('b'), kEnterKey, Char('c'), kEnterKey, Char('d')}},
        DecoderCase{"CrLfSplitAcrossReads", {Bytes("\r"), Bytes("\n")}, {kEnterKey}},
        DecoderCase{"CrCrIsTwoEnters", {Bytes("\r\r\n")}, {kEnterKey, kEnterKey}},
        DecoderCase{"LfCrIsTwoEnters", {Bytes("\n\r")}, {kEnterKey, kEnterKey}},
        DecoderCase{"EmptyLines", {Bytes("\n\n")}, {kEnterKey, kEnterKey}},
        DecoderCase{"Backspaces", {Bytes("\b\x7f")}, {kBackspaceKey, kBackspaceKey}},
        DecoderCase{"LeftAndOtherSequences",
                    {Bytes("\x1b[D\x1bOD\x1b[A\x1b[2~")},
                    {kBackspaceKey, kBackspaceKey, kNul, kNul}},
        DecoderCase{"EscBeforeAnythingElseIsEsc",
                    {Bytes("\x1bx\x1b\x1b\r")},
                    {kEscKey, Char('x'), kEscKey, kEscKey, kEnterKey}},
        DecoderCase{"NoTimingInPipes", {Bytes("\x1b"), Pause(1000), Bytes("[D")}, {kBackspaceKey}},
        DecoderCase{"EscAtTheEnd", {Bytes("1\x1b")}, {Char('1'), kEscKey}},
        DecoderCase{"SequenceCutByTheEnd", {Bytes("\x1b[1;")}, {kNul}},
        DecoderCase{"Utf8AsOnATerminal", {Bytes("\xcf\x80\xe2\x99\xaa")}, {Char('\xe3'), kWhat}},
        DecoderCase{"Utf8CutByTheEnd", {Bytes("\xe2\x94")}, {kWhat}}),
    testing::CaseName());

TEST(KeyDecoder, TimeoutCountsFromTheLastByte) {
  KeyDecoder decoder(Source::kTerminal);
  // -1 means that nothing is pending, so a caller has no timeout to wait for.
  EXPECT_EQ(decoder.MillisecondsUntilTimeout(), -1);
  decoder.Feed(27);
  EXPECT_EQ(decoder.MillisecondsUntilTimeout(), KeyDecoder::kEscTimeoutMs);
  decoder.Elapse(70);
  // 100 ms less the 70 that have passed.
  EXPECT_EQ(decoder.MillisecondsUntilTimeout(), 30);
  decoder.Feed('[');
  // The second byte restores the full timeout instead of leaving the 30 ms that remained.
  EXPECT_EQ(decoder.MillisecondsUntilTimeout(), KeyDecoder::kEscTimeoutMs);
  decoder.Feed('D');
  // 'D' completes the sequence, so the timeout is gone and the key can be taken at once.
  EXPECT_EQ(decoder.MillisecondsUntilTimeout(), -1);
  // An ASSERT, so that the test stops here rather than take a key from an empty queue.
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), kBackspaceKey);
}

TEST(KeyDecoder, PipeNeverWaits) {
  KeyDecoder decoder(Source::kPipe);
  decoder.Feed(27);
  // The ESC is pending, but a pipe reports no timeout for it.
  EXPECT_EQ(decoder.MillisecondsUntilTimeout(), -1);
  // No key yet either, because the next byte may still make the ESC the start of a sequence.
  EXPECT_FALSE(decoder.HasKey());
}

}  // namespace
}  // namespace zorvant
