// Keys read from a descriptor: chunks, the end of the stream, Enter across two reads, and what
// the end means for a pipe and for a terminal.
#include "terminal/key_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "terminal/signals.h"

namespace zorvant {
namespace {

StreamKeySource KeysFromPipe(int fd, StreamKeySource::Reader reader = ::read) {
  return StreamKeySource(fd, KeyDecoder::Source::kPipe, AtEnd::kInputEnded, nullptr,
                         std::move(reader));
}

class PipeKeys : public ::testing::Test {
 protected:
  PipeKeys() {
    if (pipe2(ends_, O_CLOEXEC) != 0) ADD_FAILURE() << "no pipe";
  }
  ~PipeKeys() override {
    close(ends_[0]);
    if (ends_[1] >= 0) close(ends_[1]);
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Hang() {
    close(ends_[1]);
    ends_[1] = -1;
  }
  int ends_[2] = {-1, -1};
};

TEST_F(PipeKeys, GivesTheKeysThenTheEndForEver) {
  Send("ab\r\nc");
  Hang();
  StreamKeySource keys = KeysFromPipe(ends_[0]);
  const std::vector<Key> expected = {CharacterKey('a'), CharacterKey('b'), kEnterKey,
                                     CharacterKey('c'), kEndOfInputKey,    kEndOfInputKey,
                                     kEndOfInputKey};
  for (const Key& key : expected) EXPECT_EQ(keys.NextKey(), key);
}

// More bytes than one read takes: none lost, none repeated, the order kept.
TEST_F(PipeKeys, ManyChunksArriveWhole) {
  std::string bytes;
  for (int i = 0; i < 10000; ++i) bytes += static_cast<char>('a' + i % 26);
  Send(bytes);
  Hang();
  StreamKeySource keys = KeysFromPipe(ends_[0]);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    ASSERT_EQ(keys.NextKey(), CharacterKey(static_cast<uint8_t>(bytes[i]))) << "byte " << i;
  }
  EXPECT_EQ(keys.NextKey(), kEndOfInputKey);
}

// CR comes in one read and its LF in the next: still one Enter.
TEST_F(PipeKeys, CrLfSplitBetweenReadsIsOneEnter) {
  Send("xy\r");
  StreamKeySource keys = KeysFromPipe(ends_[0]);
  EXPECT_EQ(keys.NextKey(), CharacterKey('x'));
  EXPECT_EQ(keys.NextKey(), CharacterKey('y'));
  Send("\nz");
  Hang();
  EXPECT_EQ(keys.NextKey(), kEnterKey);
  EXPECT_EQ(keys.NextKey(), CharacterKey('z'));
  EXPECT_EQ(keys.NextKey(), kEndOfInputKey);
}

// An escape sequence still open when the stream ends is not lost: the decoder is told.
TEST_F(PipeKeys, EscAtTheEndIsAnEsc) {
  Send("q\x1b");
  Hang();
  StreamKeySource keys = KeysFromPipe(ends_[0]);
  EXPECT_EQ(keys.NextKey(), CharacterKey('q'));
  EXPECT_EQ(keys.NextKey(), kEscKey);
  EXPECT_EQ(keys.NextKey(), kEndOfInputKey);
}

// A read cut short by a signal, or one that would block (a non-blocking descriptor handed
// down), is tried again: only a read of 0 bytes or a real error is the end.
TEST_F(PipeKeys, InterruptedOrWouldBlockIsNotTheEnd) {
  Send("ab");
  Hang();
  std::vector<int> failures = {EINTR, EAGAIN, EWOULDBLOCK, EINTR};
  StreamKeySource keys =
      KeysFromPipe(ends_[0], [&failures](int fd, void* buffer, std::size_t size) {
        if (!failures.empty()) {
          errno = failures.back();
          failures.pop_back();
          return ssize_t{-1};
        }
        return read(fd, buffer, size);
      });
  EXPECT_EQ(keys.NextKey(), CharacterKey('a'));
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(keys.NextKey(), CharacterKey('b'));
  EXPECT_EQ(keys.NextKey(), kEndOfInputKey);
}

// A read that fails is a failure with its reason, except EIO on a terminal: the terminal gone,
// a hang-up.
TEST_F(PipeKeys, FailedReadIsAFailureUnlessATerminalIsGone) {
  const struct {
    AtEnd at_end;
    int error;
    bool hang_up;
  } cases[] = {
      {AtEnd::kInputEnded, EISDIR, false},
      {AtEnd::kInputEnded, EIO, false},
      {AtEnd::kHangUp, EBADF, false},
      {AtEnd::kHangUp, EIO, true},
  };
  Send("x");  // readable, so that the read is tried
  for (const auto& c : cases) {
    SCOPED_TRACE(std::strerror(c.error));
    const KeyDecoder::Source decoding =
        c.at_end == AtEnd::kHangUp ? KeyDecoder::Source::kTerminal : KeyDecoder::Source::kPipe;
    StreamKeySource keys(ends_[0], decoding, c.at_end, nullptr, [&c](int, void*, std::size_t) {
      errno = c.error;
      return ssize_t{-1};
    });
    try {
      keys.NextKey();
      ADD_FAILURE() << "the read did not fail";
    } catch (const ProgramInterrupted& interrupted) {
      EXPECT_TRUE(c.hang_up);
      EXPECT_EQ(interrupted.signal, SIGHUP);
    } catch (const InputFailed& failed) {
      EXPECT_FALSE(c.hang_up);
      EXPECT_EQ(failed.message,
                std::string("cannot read the keys from standard input: ") + std::strerror(c.error));
    }
  }
}

// A terminal's bytes never simply end: the end of them is the terminal gone, a hang-up, once the
// keys that came before it were taken.
TEST_F(PipeKeys, EndOnATerminalSourceIsAHangUp) {
  Send("\r");
  Hang();
  StreamKeySource keys(ends_[0], KeyDecoder::Source::kTerminal, AtEnd::kHangUp, nullptr);
  EXPECT_EQ(keys.NextKey(), kEnterKey);
  try {
    keys.NextKey();
    ADD_FAILURE() << "no hang-up";
  } catch (const ProgramInterrupted& interrupted) {
    EXPECT_EQ(interrupted.signal, SIGHUP);
  }
}

// Type-ahead ends at its count, even inside one read: a LF beyond it is Ctrl-J again.
TEST_F(PipeKeys, TypeAheadEndsWhereItsCountDoes) {
  Send("2\n1\n");
  StreamKeySource keys(ends_[0], KeyDecoder::Source::kTerminal, AtEnd::kHangUp, nullptr);
  keys.ExpectTypeAhead(3);
  for (const Key key : {CharacterKey('2'), kEnterKey, CharacterKey('1'), CharacterKey('\n')}) {
    EXPECT_EQ(keys.NextKey(), key);
  }
}

// A change of size noted while keys of one read still wait decoded is acted on before the next
// of them, not once the read's keys have run out.
TEST_F(PipeKeys, NoticesAreActedOnBeforeEachKey) {
  struct Redraws : TerminalEvents {
    void Release() override {}
    void Resume() override {}
    void Redraw() override { ++count; }
    int count = 0;
  } events;
  InstallSignalHandlers();
  Send("ab");
  StreamKeySource keys(ends_[0], KeyDecoder::Source::kPipe, AtEnd::kInputEnded, &events);
  EXPECT_EQ(keys.NextKey(), CharacterKey('a'));
  EXPECT_EQ(events.count, 0);
  raise(SIGWINCH);
  EXPECT_EQ(keys.NextKey(), CharacterKey('b'));
  EXPECT_EQ(events.count, 1);
}

TEST_F(PipeKeys, ReadsAFileToItsEnd) {
  std::string path = ::testing::TempDir() + "zorvant_key_source_XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "7\n", 2), 2);
  lseek(fd, 0, SEEK_SET);
  StreamKeySource keys = KeysFromPipe(fd);
  EXPECT_EQ(keys.NextKey(), CharacterKey('7'));
  EXPECT_EQ(keys.NextKey(), kEnterKey);
  EXPECT_EQ(keys.NextKey(), kEndOfInputKey);
  close(fd);
  unlink(path.c_str());
}

}  // namespace
}  // namespace zorvant
