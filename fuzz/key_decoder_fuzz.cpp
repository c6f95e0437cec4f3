// The key decoder on any bytes with any pauses, as a terminal and as a pipe.
//
// Input: the bytes to feed, where 0xFF introduces a pause: 0xFF 0xFF feeds the byte 0xFF, and
// 0xFF followed by any other byte P is a silence chosen by P (see PauseOf). Every input runs
// through both sources, and through a terminal once more as type-ahead.
//
// Rules checked: every key is well-formed and never one that the source turns into another kind
// (a character 8, 13, 27 or 127, or 10 from a pipe or type-ahead); no more keys come out than
// bytes went in; whatever the decoder holds back would flush as a few keys at most; the wait it
// asks for is at most 100 ms and is over once that much time passed; Flush() leaves nothing held
// back. A pipe ignores the pauses, a terminal sees the same keys when one silence comes in several
// pieces, and type-ahead reads as the same bytes typed with every LF a CR.
#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "codec/key_decoder.h"
#include "fuzz_check.h"
#include "screen/keys.h"

namespace zorvant::fuzz {
namespace {

using Source = KeyDecoder::Source;

constexpr uint8_t kPauseMark = 0xFF;
// The decoder holds at most this many bytes of an unfinished sequence.
constexpr int kMostPendingKeys = 8;

// A silence: so many milliseconds, told to the decoder in so many pieces.
struct Pause {
  int milliseconds = 0;
  int pieces = 1;
};

// One step of the input: a byte, or a silence. A silence of -1 ms waits out the decoder's own
// timeout, of -2 ms one millisecond less, both resolved when the step runs.
struct Step {
  bool is_pause = false;
  uint8_t byte = 0;
  Pause pause;
};

Pause PauseOf(uint8_t code) {
  constexpr int kLengths[8] = {1, 50, 99, KeyDecoder::kEscTimeoutMs, 101, 1000, -1, -2};
  return Pause{kLengths[code & 7], ((code >> 3) & 3) + 1};
}

std::vector<Step> StepsOf(const uint8_t* data, std::size_t size) {
  std::vector<Step> steps;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != kPauseMark) {
      steps.push_back(Step{false, data[i], {}});
    } else if (i + 1 < size && data[i + 1] == kPauseMark) {
      steps.push_back(Step{false, kPauseMark, {}});
      ++i;
    } else if (i + 1 < size) {
      steps.push_back(Step{true, 0, PauseOf(data[i + 1])});
      ++i;
    }
  }
  return steps;
}

// How a run feeds the decoder.
struct Feeding {
  bool merge_pieces = false;  // each silence told in one piece
  bool skip_pauses = false;   // no silence told at all
  bool type_ahead = false;    // every byte fed as type-ahead
};

void CheckKey(const Key& key, Source source, bool type_ahead, const std::bitset<256>& fed) {
  const bool lf_is_enter = source == Source::kPipe || type_ahead;
  switch (key.kind) {
    case KeyKind::kCharacter:
      ZORVANT_FUZZ_CHECK(key.code != 8 && key.code != 127, "8 and 127 are Backspace");
      ZORVANT_FUZZ_CHECK(key.code != 13, "CR is Enter");
      ZORVANT_FUZZ_CHECK(key.code != 27, "ESC starts a sequence or is Esc");
      ZORVANT_FUZZ_CHECK(!lf_is_enter || key.code != 10, "LF from a pipe or type-ahead is Enter");
      ZORVANT_FUZZ_CHECK(!(key.code >= 1 && key.code < 32) || fed[key.code],
                         "a control character comes only from its own byte");
      break;
    case KeyKind::kEnter:
      ZORVANT_FUZZ_CHECK(key == kEnterKey, "Enter is the Enter key");
      ZORVANT_FUZZ_CHECK(fed[13] || (lf_is_enter && fed[10]),
                         "Enter comes from CR, or from LF on a pipe or in type-ahead");
      break;
    case KeyKind::kBackspace:
      ZORVANT_FUZZ_CHECK(key == kBackspaceKey, "Backspace is the Backspace key");
      break;
    case KeyKind::kEsc:
      ZORVANT_FUZZ_CHECK(key == kEscKey, "Esc is the Esc key");
      ZORVANT_FUZZ_CHECK(fed[27], "Esc comes from ESC");
      break;
    case KeyKind::kEndOfInput:
      ZORVANT_FUZZ_CHECK(false, "the end of the input is the key source's, never the decoder's");
      break;
    default:
      ZORVANT_FUZZ_CHECK(false, "a key is of a known kind");
  }
}

// Drives one decoder through the steps and checks it along the way.
class DecoderRun {
 public:
  DecoderRun(Source source, Feeding feeding)
      : decoder_(source), source_(source), feeding_(feeding) {}

  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (!step.is_pause) {
        if (feeding_.type_ahead) {
          decoder_.FeedTypeAhead(step.byte);
        } else {
          decoder_.Feed(step.byte);
        }
        fed_.set(step.byte);
        ++bytes_;
        Drain();
        CheckHeldBack();
      } else if (!feeding_.skip_pauses) {
        Wait(step.pause);
      }
      CheckWait();
    }
    decoder_.Flush();
    Drain();
    ZORVANT_FUZZ_CHECK(decoder_.MillisecondsUntilTimeout() == -1,
                       "after Flush() the decoder waits for nothing");
    decoder_.Flush();
    ZORVANT_FUZZ_CHECK(!decoder_.HasKey(), "the first Flush() left nothing held back");
  }

  const std::vector<Key>& keys() const { return keys_; }

 private:
  void Drain() {
    while (decoder_.HasKey()) {
      const Key key = decoder_.TakeKey();
      CheckKey(key, source_, feeding_.type_ahead, fed_);
      keys_.push_back(key);
    }
    ZORVANT_FUZZ_CHECK(keys_.size() <= bytes_, "every byte makes at most one key");
  }

  // What a Flush() now would flush: a copy of the decoder shows it without disturbing it.
  void CheckHeldBack() const {
    KeyDecoder flushed = decoder_;
    flushed.Flush();
    int held = 0;
    while (flushed.HasKey()) {
      CheckKey(flushed.TakeKey(), source_, feeding_.type_ahead, fed_);
      ++held;
    }
    ZORVANT_FUZZ_CHECK(held <= kMostPendingKeys, "the decoder holds back only a few bytes");
    ZORVANT_FUZZ_CHECK(keys_.size() + static_cast<std::size_t>(held) <= bytes_,
                       "every byte makes at most one key, also when flushed");
  }

  void CheckWait() const {
    const int wait = decoder_.MillisecondsUntilTimeout();
    ZORVANT_FUZZ_CHECK(wait >= -1 && wait <= KeyDecoder::kEscTimeoutMs,
                       "the decoder waits at most 100 ms");
    ZORVANT_FUZZ_CHECK(source_ == Source::kTerminal || wait == -1, "a pipe never waits");
  }

  void Wait(Pause pause) {
    int milliseconds = pause.milliseconds;
    if (milliseconds < 0) {
      const int wait = decoder_.MillisecondsUntilTimeout();
      if (wait < 0) return;
      milliseconds = milliseconds == -1 ? wait : std::max(wait - 1, 0);
    }
    const int waited_for = decoder_.MillisecondsUntilTimeout();
    const int pieces = feeding_.merge_pieces ? 1 : pause.pieces;
    for (int piece = 0; piece < pieces; ++piece) {
      const int length = milliseconds / pieces + (piece < milliseconds % pieces ? 1 : 0);
      decoder_.Elapse(length);
      Drain();
    }
    if (waited_for >= 0 && milliseconds >= waited_for) {
      ZORVANT_FUZZ_CHECK(decoder_.MillisecondsUntilTimeout() == -1,
                         "once the decoder's wait is over it waits for nothing more");
    }
  }

  KeyDecoder decoder_;
  Source source_;
  Feeding feeding_;
  std::bitset<256> fed_;
  std::size_t bytes_ = 0;
  std::vector<Key> keys_;
};

std::vector<Key> Decode(const std::vector<Step>& steps, Source source, Feeding feeding) {
  DecoderRun run(source, feeding);
  run.Run(steps);
  return run.keys();
}

// The steps with every LF byte a CR.
std::vector<Step> LineFeedsAsReturns(std::vector<Step> steps) {
  for (Step& step : steps) {
    if (!step.is_pause && step.byte == '\n') step.byte = '\r';
  }
  return steps;
}

}  // namespace
}  // namespace zorvant::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using zorvant::fuzz::Decode;
  using zorvant::fuzz::Source;
  const std::vector<zorvant::fuzz::Step> steps = zorvant::fuzz::StepsOf(data, size);

  using zorvant::fuzz::LineFeedsAsReturns;

  const auto terminal = Decode(steps, Source::kTerminal, {});
  ZORVANT_FUZZ_CHECK(terminal == Decode(steps, Source::kTerminal, {.merge_pieces = true}),
                     "a silence in pieces gives the same keys as in one");

  const auto pipe = Decode(steps, Source::kPipe, {});
  ZORVANT_FUZZ_CHECK(pipe == Decode(steps, Source::kPipe, {.skip_pauses = true}),
                     "a pipe gives the same keys with or without pauses");

  ZORVANT_FUZZ_CHECK(Decode(steps, Source::kTerminal, {.type_ahead = true}) ==
                         Decode(LineFeedsAsReturns(steps), Source::kTerminal, {}),
                     "type-ahead gives the keys of the same bytes typed with every LF a CR");
  return 0;
}
