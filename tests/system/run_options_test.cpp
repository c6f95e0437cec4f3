// One run given by options: the same transcript, samples, standard error and status as the same
// answers piped in, standard input left unread; every misfit refused before anything is written;
// the samples on standard output with --samples -.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "built_program.h"
#include "golden_sessions.h"
#include "pty_program.h"

namespace zorvant::testing {
namespace {

// A file of the test's own, removed at the end.
class TestFile {
 public:
  explicit TestFile(const std::string& name)
      : path_(::testing::TempDir() + "zorvant-run-options-" + name) {
    std::remove(path_.c_str());
  }
  ~TestFile() { std::remove(path_.c_str()); }
  TestFile(const TestFile&) = delete;
  TestFile& operator=(const TestFile&) = delete;
  const std::string& path() const { return path_; }
  bool Exists() const { return access(path_.c_str(), F_OK) == 0; }

 private:
  std::string path_;
};

std::vector<std::string> With(std::vector<std::string> args, const std::string& more) {
  args.push_back(more);
  return args;
}

// Keys on standard input that a run given by options must not read: they would start a
// different run.
const std::string kUnreadKeys = "1\n0\n5\n5\n1\nA\nY\nN\n";

// A recorded session that is one run, as options.
struct GoldenRun {
  const char* name;
  std::vector<std::string> args;
  // The answers the options stand for where the recorded keys differ (the table's recording
  // answers the extremes question with an empty line, the options with N); empty: the keys.
  const char* answers;
};

const GoldenRun kGoldenRuns[] = {
    {"step_plot", {"--step", "--denominator=1 1", "--time-limit=100", "--plot"}, ""},
    {"ramp_plot",
     {"--ramp", "0.24558498", "--denominator", "1", "--time-limit", "100", "--fast", "--plot"},
     ""},
    {"error_stop", {"--step", "--numerator=0,1", "--denominator=0,1", "--time-limit=100"}, ""},
    {"step_table",
     {"--step", "--denominator=1,1", "--time-limit=100", "--table"},
     "2\n1\n0\n1\n1\n1\n100\nF\nN\nN\n\n\n\n\n\n\nN\n"},
};
// The recorded sessions that are not one whole run.
const char* const kNotOneRun[] = {"input_ended"};

// Each recorded session that is one run, given by options instead: its transcript byte for byte,
// its status and standard error, and the same samples as its answers piped in.
TEST(RunOptions, GiveTheTranscriptOfTheSameAnswersPipedIn) {
  for (const GoldenSession& session : GoldenSessions()) {
    SCOPED_TRACE(session.name);
    const GoldenRun* run = nullptr;
    for (const GoldenRun& one : kGoldenRuns) {
      if (session.name == one.name) run = &one;
    }
    if (run == nullptr) {
      EXPECT_NE(std::find(std::begin(kNotOneRun), std::end(kNotOneRun), session.name),
                std::end(kNotOneRun))
          << "a session that the run options do not give";
      continue;
    }
    ASSERT_TRUE(session.arguments.empty()) << "a session of the dialogue's own options";
    const std::string keys = *run->answers != '\0' ? run->answers : session.keys;
    const TestFile by_options(session.name + "-options.tsv");
    const TestFile piped(session.name + "-piped.tsv");
    const Finished given =
        RunWithKeys(kUnreadKeys, Streams::kPipe, With(run->args, "--samples=" + by_options.path()));
    const Finished typed = RunWithKeys(keys, Streams::kPipe, {"--samples=" + piped.path()});

    std::string transcript = session.transcript;
    if (*run->answers != '\0') {
      const std::string question = " DISPLAY ONLY THE MAXIMUM - MINIMUM (Y/N) ?\n";
      ASSERT_NE(transcript.find(question), std::string::npos);
      transcript.replace(transcript.find(question), question.size(),
                         " DISPLAY ONLY THE MAXIMUM - MINIMUM (Y/N) ? N\n");
    }
    EXPECT_EQ(given.out, transcript);
    EXPECT_EQ(given.out, typed.out);
    EXPECT_EQ(given.err, session.errors);
    EXPECT_EQ(typed.err, session.errors);
    EXPECT_EQ(given.status, session.status);
    EXPECT_EQ(typed.status, session.status);
    EXPECT_EQ(ReadFile(by_options.path()), ReadFile(piped.path()));
    EXPECT_NE(ReadFile(by_options.path()), "");
    if (session.has_samples) {
      EXPECT_EQ(ReadFile(by_options.path()), session.samples);
    }
  }
}

// The options in either form, the input function of kind 4 and an accurate run of a longer
// numerator than 1: still the bytes of the same answers piped in.
TEST(RunOptions, EveryFormGivesThePipedBytes) {
  const struct {
    std::vector<std::string> args;
    std::string keys;
  } cases[] = {
      {{"--function", "--input", "sin(T)", "--numerator", "1 2", "--denominator", "1, 3 ,2",
        "--time-limit", "1E1", "--accurate", "--extremes"},
       "4\n2\n0\n1\n2\n1\n3\n2\n1E1\nA\nN\nY\nN\n"},
      {{"--impulse", "--denominator=1 0.4 1", "--time-limit=30", "--table"},
       "1\n2\n0\n0\n1\n1\n0.4\n1\n30\nF\nN\nN\n\n\n\n\n\n\nN\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const bool formula = c.args[1] == "--input";
    const std::vector<std::string> piped_args =
        formula ? std::vector<std::string>{"--input", "sin(T)"} : std::vector<std::string>{};
    const Finished given = RunWithKeys(kUnreadKeys, Streams::kPipe, c.args);
    const Finished typed = RunWithKeys(c.keys, Streams::kPipe, piped_args);
    EXPECT_EQ(given.out, typed.out);
    EXPECT_EQ(given.err, typed.err);
    EXPECT_EQ(given.status, 0);
    EXPECT_EQ(typed.status, 0);
    EXPECT_NE(given.out.find("MAXIMUM ="), std::string::npos) << given.out;
  }
}

// Each misfit, with its two lines on standard error and status 2; nothing written, the samples
// file not even made.
TEST(RunOptions, MisfitsAreRefusedBeforeAnythingIsWritten) {
  const std::vector<std::string> kRun = {"--step", "--time-limit=30"};
  const struct {
    std::vector<std::string> args;
    const char* refusal;
  } cases[] = {
      {{"--step", "--denominator=1,,2", "--time-limit=1"},
       "zorvant: option '--denominator': '1,,2' has an empty item"},
      {{"--step", "--denominator=,1", "--time-limit=1"},
       "zorvant: option '--denominator': ',1' has an empty item"},
      {{"--step", "--denominator=1 ,", "--time-limit=1"},
       "zorvant: option '--denominator': '1 ,' has an empty item"},
      // A number is read whole by the dialogue's reader, with none of its rules that read 0.
      {{"--step", "--denominator=1 5e", "--time-limit=1"},
       "zorvant: option '--denominator': '5e' is not a number"},
      {{"--step", "--denominator=-", "--time-limit=1"},
       "zorvant: option '--denominator': '-' is not a number"},
      {{"--step", "--numerator=.", "--denominator=1", "--time-limit=1"},
       "zorvant: option '--numerator': '.' is not a number"},
      {{"--step", "--denominator=&H10000", "--time-limit=1"},
       "zorvant: option '--denominator': '&H10000' is not a number"},
      {{"--step", "--denominator=1234567890123456789", "--time-limit=1"},
       "zorvant: option '--denominator': '1234567890123456789' is not a number"},
      {{"--step", "--denominator=1", "--time-limit=0.4x"},
       "zorvant: option '--time-limit': '0.4x' is not a number"},
      {{"--step", "--denominator=1", "--time-limit", "1e307"},
       "zorvant: option '--time-limit': '1e307' is not a number"},
      {{"--ramp=1 2", "--denominator=1", "--time-limit=1"},
       "zorvant: option '--ramp': '1 2' is not a number"},
      // The text escaped as every name in a message.
      {{"--step", "--denominator=1\x1b[2J", "--time-limit=1"},
       "zorvant: option '--denominator': '1\\033[2J' is not a number"},
      {{"--step", "--denominator=", "--time-limit=1"},
       "zorvant: option '--denominator' needs 1 to 8191 numbers"},
      {{"--step", "--denominator", " \t", "--time-limit=1"},
       "zorvant: option '--denominator' needs 1 to 8191 numbers"},
      {{"--step", "--time-limit=1", "--denominator"},
       "zorvant: option '--denominator' needs 1 to 8191 numbers"},
      {{"--step", "--denominator=1", "--time-limit"},
       "zorvant: option '--time-limit' needs a number"},
      {{"--ramp"}, "zorvant: option '--ramp' needs a number"},
      {{"--step", "--numerator=1 2", "--denominator=1", "--time-limit=1"},
       "zorvant: --numerator has more numbers than --denominator"},
      {{"--step", "--time-limit=1"}, "zorvant: a run needs --denominator"},
      {{"--step", "--denominator=1"}, "zorvant: a run needs --time-limit"},
      {{"--denominator=1", "--time-limit=1"},
       "zorvant: a run needs --impulse, --step, --ramp or --function"},
      // Any run option without KIND.
      {{"--accurate"}, "zorvant: a run needs --impulse, --step, --ramp or --function"},
      {{"--input=T", "--plot"}, "zorvant: a run needs --impulse, --step, --ramp or --function"},
      // Two of a group, named in the order given.
      {{"--step", "--impulse"}, "zorvant: --step and --impulse both given"},
      {{"--ramp=1", "--function"}, "zorvant: --ramp and --function both given"},
      {{"--step", "--fast", "--accurate"}, "zorvant: --fast and --accurate both given"},
      {{"--step", "--extremes", "--plot"}, "zorvant: --extremes and --plot both given"},
      {{"--step", "--table", "--table"}, "zorvant: option '--table' given more than once"},
      {{"--step", "--time-limit=1", "--time-limit", "2"},
       "zorvant: option '--time-limit' given more than once"},
      {{"--step", "--plot=yes"}, "zorvant: unknown option '--plot=yes'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    const TestFile samples("refused.tsv");
    std::vector<std::string> args = {"--samples", samples.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Finished run = RunWithKeys(kUnreadKeys, Streams::kPipe, args);
    EXPECT_EQ(run.err, std::string(c.refusal) + "\nTry 'zorvant --help'.\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(samples.Exists()) << "the samples file was made";
  }
}

// --samples -: the samples on standard output, the transcript not written, in both modes.
TEST(SamplesOnStandardOutput, TakeThePlaceOfTheTranscript) {
  const std::vector<std::string> run = {"--step", "--denominator=1 0.4 1", "--time-limit=30",
                                        "--accurate"};
  const std::string keys = "2\n2\n0\n0\n1\n1\n0.4\n1\n30\nA\nN\nN\n\n\n\n\n\n\nN\n";
  const TestFile file("to-a-file.tsv");
  const Finished to_file = RunWithKeys(keys, Streams::kPipe, {"--samples", file.path()});
  const std::string samples = ReadFile(file.path());
  ASSERT_EQ(samples.rfind("# ", 0), 0U) << samples;
  EXPECT_NE(samples.find("\n29.97\t"), std::string::npos) << samples;

  const Finished by_options = RunWithKeys(kUnreadKeys, Streams::kPipe, With(run, "--samples=-"));
  const Finished piped = RunWithKeys(keys, Streams::kPipe, {"--samples", "-"});
  for (const Finished& finished : {by_options, piped}) {
    EXPECT_EQ(finished.out, samples);
    EXPECT_EQ(finished.err, "");
    EXPECT_EQ(finished.status, 0);
  }
  EXPECT_EQ(to_file.status, 0);
}

// A standard output that cannot take the samples of --samples - is told as the samples', closed
// at start as a full disk: the transcript is not what was lost.
TEST(SamplesOnStandardOutput, ThatCannotBeWrittenIsTheSamplesFailure) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const struct {
    int out;
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {Streams::kClosed,
       {"--samples", "-"},
       "zorvant: cannot write the samples to standard output: Bad file descriptor\n"},
      {full,
       {"--samples", "-"},
       "zorvant: cannot write the samples to standard output: No space left on device\n"},
      {Streams::kClosed,
       {},
       "zorvant: cannot write the transcript to standard output: Bad file descriptor\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    std::vector<std::string> args = {"--step", "--denominator=1 1", "--time-limit=10"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunningProgram program({.in = Streams::kClosed, .out = c.out}, args);
    const Finished run = program.Wait();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
  }
  close(full);
}

// A run given by options on a terminal: no picture, its modes untouched, standard input not
// read; the transcript (or the samples) shown as plain lines.
TEST(RunOptionsOnATerminal, WriteTheTranscriptAndLeaveTheTerminalAlone) {
  const std::vector<std::string> run = {"--step", "--denominator=1 1", "--time-limit=100",
                                        "--plot"};
  const std::string pipe_transcript = RunWithKeys(kUnreadKeys, Streams::kPipe, run).out;
  const std::string pipe_samples =
      RunWithKeys(kUnreadKeys, Streams::kPipe, With(run, "--samples=-")).out;
  for (const bool samples : {false, true}) {
    SCOPED_TRACE(samples ? "--samples -" : "the transcript");
    PtyOptions options;
    options.args = samples ? With(run, "--samples=-") : run;
    options.type_ahead = "9\n";  // would be an answer, were the keys read
    PtyProgram program(options);
    const int status = program.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << DescribeWaitStatus(status);
    EXPECT_EQ(program.err(), "");
    // The terminal ends each line with CR LF, and echoed the typed line.
    std::string shown = program.output();
    std::erase(shown, '\r');
    EXPECT_EQ(shown, "9\n" + (samples ? pipe_samples : pipe_transcript));
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << "escape sequences sent";
    EXPECT_TRUE(SameModes(program.Modes(), program.modes_before())) << "termios differ";
  }
}

// In the dialogue with the picture on standard input's terminal, standard output (a file) gets
// the samples that a samples file gets.
TEST(SamplesOnStandardOutput, GoThereWhileThePictureIsOnTheKeysTerminal) {
  const std::string keys = "2\n1\n0\n1\n1\n1\n100\nF\nY\nN\n";
  const TestFile file("beside-the-picture.tsv");
  const TestFile out("picture-stdout.tsv");
  RunWithKeys(keys, Streams::kPipe, {"--samples", file.path()});
  PtyOptions options;
  options.args = {"--samples", "-"};
  options.stdout_path = out.path();
  PtyProgram program(options);
  ASSERT_TRUE(program.ReadUntil("4 FOR OTHER?"));
  std::string typed = keys;
  for (char& c : typed) c = c == '\n' ? '\r' : c;
  program.Type(typed);
  const int status = program.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << DescribeWaitStatus(status);
  EXPECT_EQ(program.err(), "");
  EXPECT_NE(program.output().find("DO YOU WISH A NEW PLOT"), std::string::npos) << "no picture";
  EXPECT_EQ(ReadFile(out.path()), ReadFile(file.path()));
  EXPECT_NE(ReadFile(out.path()), "");
}

// In the dialogue, standard output that is the picture's terminal takes no samples.
TEST(SamplesOnStandardOutput, AreRefusedOverThePicture) {
  PtyOptions options;
  options.args = {"--samples", "-"};
  PtyProgram program(options);
  const int status = program.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << DescribeWaitStatus(status);
  EXPECT_EQ(program.err(), "zorvant: '-' is the terminal that shows the picture\n");
  EXPECT_EQ(program.output(), "") << "drawn on the terminal";
  EXPECT_TRUE(SameModes(program.Modes(), program.modes_before())) << "termios differ";
}

}  // namespace
}  // namespace zorvant::testing
