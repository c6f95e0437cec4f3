// The notes of a session: answers not taken as typed, and the cause of an error stop; where
// each goes in the samples, and that a note changes no screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"
#include "formula/formula.h"
#include "session.h"
#include "stability/stability.h"

namespace zorvant {
namespace {

using testing::PrintTo;
using testing::Session;

// Plays whole sessions from scripted answers and compares the notes, error causes and sample
// blocks they produce with exact texts. The builders make a list of answers, Keys turns it into
// key presses, and a Session runs them with recorders hooked into its console. The recorders have
// to be hooked in before the run starts. Position in the list decides which question an answer
// meets, so one answer too many or too few shifts all that follow it.
struct RecordedNotes : NoteListener {
  // The text arrives as a view; emplace_back builds a string of its own from it, so the record
  // does not depend on the caller's buffer after the call.
  void Note(std::string_view text) override { notes.emplace_back(text); }
  // In order of arrival, which the tests compare along with the texts.
  std::vector<std::string> notes;
};

// Keeps one entry for each WriteBlock call instead of joining the text, so a test can tell which
// block a note went into.
struct RecordedSamples : SamplesOutput {
  void WriteBlock(std::string_view block) override { blocks.emplace_back(block); }
  std::vector<std::string> blocks;
};

// Every answer gets its own carriage return, so an empty string still counts as an answer: {"2",
// ""} becomes "2\r\r".
std::string Keys(const std::vector<std::string>& answers) {
  std::string keys;
  for (const std::string& answer : answers) keys += answer + "\r";
  return keys;
}

// 1/(s + 1), step input, time limit 10, fast, the summary alone, no new run; with the answer at
// `index` replaced.
enum Answer { kKind, kOrder, kA1, kA0, kB1, kB0, kTimeLimit, kAccuracy, kPlot, kSummary };
// The enum's values are positions in this list, so the two must keep the same order; the eleventh
// answer, the N at the new-run question, has no name. Called without arguments it puts "2" over
// the "2" already at index 0 and leaves the run as it is. The index is not checked and must stay
// below 11.
std::vector<std::string> StepRun(std::size_t index = 0, std::string answer = "2") {
  std::vector<std::string> answers = {"2", "1", "0", "1", "1", "1", "10", "F", "N", "Y", "N"};
  answers[index] = std::move(answer);
  return answers;
}
// The same run shown as the table, then `after` at the new-run question.
std::vector<std::string> TableThen(const std::string& after) {
  // N at kSummary asks for the table instead of the extremes alone.
  std::vector<std::string> answers = StepRun(kSummary, "N");
  // Drops the N meant for the new-run question, since `after` takes its place once the table has
  // been shown.
  answers.pop_back();
  // The six empty answers are bare returns that carry the session through the table to the new-run
  // question. Their number has to fit the table's length, or `after` would meet a different
  // prompt.
  answers.insert(answers.end(), {"", "", "", "", "", "", after});
  return answers;
}
// The same run plotted, then `after` at the new-run question.
std::vector<std::string> PlotThen(const std::string& after) {
  std::vector<std::string> answers = StepRun(kPlot, "Y");
  // Keeps the nine answers from kKind to kPlot. The summary answer goes too: after a plot the next
  // question is the one for a new run, so a leftover Y would be taken as its answer.
  answers.resize(kPlot + 1);
  answers.push_back(after);
  return answers;
}

// The tail shared by the notes about unread characters. It is a string_view, so the cases wrap it
// in std::string before joining it with +.
constexpr std::string_view kEnds = ": a number ends at the first character it does not take";

// An empty `notes` is an expectation too: the answers must pass without a single note.
struct NoteCase {
  const char* name;
  std::vector<std::string> answers;
  std::vector<std::string> notes;
};

// Shared by the three suites below, for numbers, texts and stability, so each of their cases also
// gets the comparison of screens.
class AnswerNotes : public ::testing::TestWithParam<NoteCase> {};

// Runs the same keys twice, first without a listener and then with one, so that the listener is
// the only difference between the two screens.
TEST_P(AnswerNotes, AreTheAnswersNotTakenAsTyped) {
  const NoteCase& c = GetParam();
  Session plain(Keys(c.answers));
  plain.Run();
  Session noted(Keys(c.answers));
  RecordedNotes notes;
  // Has to be set before Run, as the notes are given while the session is under way.
  noted.console.notes = &notes;
  noted.Run();
  // Compares the whole list, so a missing note, an extra one or a changed order fails as much as a
  // different wording.
  EXPECT_EQ(notes.notes, c.notes);
  // A note changes nothing on the screen.
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(noted.Row(row), plain.Row(row)) << row;
}

// Each answer goes in at one question of StepRun, and the note quotes both the typed text and the
// value used. Characters left unread earn a note when there is a digit among them: "0 0 1" does,
// "1 x" and "-" do not. The radix cases stand on either side of the limit, &HFFFF being 65535 and
// &H10000 being 65536. The literal "1\x82" "5" is split because the hex escape would otherwise
// take the 5 as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Numbers, AnswerNotes,
    ::testing::Values(
        NoteCase{"DecimalComma",
                 StepRun(kKind, "2,5"),
                 {"INPUT KIND = '2,5' was read as 2" + std::string(kEnds)}},
        NoteCase{"TwoPoints",
                 StepRun(kOrder, "1.2.3"),
                 {"ORDER OF DENOMINATOR = '1.2.3' was read as 1.2" + std::string(kEnds)}},
        NoteCase{"ThreeNumbersOnOneLine",
                 StepRun(kA1, "0 0 1"),
                 {"A( 1 ) = '0 0 1' was read as 0" + std::string(kEnds)}},
        NoteCase{"NineteenDigits",
                 StepRun(kA0, "1.000000000000000000"),
                 {"A( 0 ) = '1.000000000000000000' was read as 0: a number of more than 18 "
                  "digits reads as 0"}},
        NoteCase{"ExponentLetterWithoutDigits",
                 StepRun(kTimeLimit, "10e"),
                 {"MAXIMUM TIME LIMIT = '10e' was read as 0: an exponent letter without digits "
                  "reads as 0"}},
        NoteCase{"PowerOfTenBeyondTheRange",
                 StepRun(kA0, "1e400"),
                 {"A( 0 ) = '1e400' was read as 0: a power of ten beyond 10^306 or 10^-306 "
                  "reads as 0"}},
        NoteCase{"RadixAbove65535",
                 StepRun(kTimeLimit, "&H10000"),
                 {"MAXIMUM TIME LIMIT = '&H10000' was read as 0: an & number above 65535 reads "
                  "as 0"}},
        // The rule that made it 0 first, then what was left unread: one note of one answer.
        NoteCase{"BothReasonsInOneNote",
                 StepRun(kA0, "1.000000000000000000 5"),
                 {"A( 0 ) = '1.000000000000000000 5' was read as 0: a number of more than 18 "
                  "digits reads as 0; a number ends at the first character it does not take"}},
        NoteCase{"DigitAfterNoNumber",
                 StepRun(kA0, "x5"),
                 {"A( 0 ) = 'x5' was read as 0" + std::string(kEnds)}},
        NoteCase{"TypedCharactersAsTheScreenShowsThem",
                 StepRun(kA0,
                         "1\x82"
                         "5"),
                 {"A( 0 ) = '1\xC3\xA9"
                  "5' was read as 1" +
                  std::string(kEnds)}},
        NoteCase{"AsWritten", StepRun(kA0, "1"), {}},
        NoteCase{"TextWithoutDigitsAfterIt", StepRun(kA0, "1 x"), {}},
        NoteCase{"NoDigitAtAll", StepRun(kA0, "-"), {}},
        NoteCase{"EmptyAnswer", StepRun(kA0, ""), {}},
        NoteCase{"ExponentWithDigits", StepRun(kTimeLimit, "1e1"), {}},
        NoteCase{"LargestRadixNumber", StepRun(kA0, "&HFFFF"), {}}),
    testing::CaseName());

// A note is due when the letter typed suggests one choice and the program takes the other. "yes"
// at GRAPHIC PLOT counts as no and is noted, while "no" gets what it says and "x" suggests
// neither. The new-run question has opposite defaults: after a plot anything but Y or y ends the
// program, after a table anything but N starts a new run. So "yes" is noted after the plot and
// passes silently after the table.
INSTANTIATE_TEST_SUITE_P(
    Texts, AnswerNotes,
    ::testing::Values(
        NoteCase{"YesAtGraphicPlot",
                 StepRun(kPlot, "yes"),
                 {"'yes' at GRAPHIC PLOT was taken as no: only Y or y draws the plot"}},
        NoteCase{"AccurateSpelledOut",
                 StepRun(kAccuracy, "Accurate"),
                 {"'Accurate' at F/A was taken as fast: only A or a gives the accurate "
                  "solution"}},
        NoteCase{"LowerCaseYAtTheExtremes",
                 StepRun(kSummary, "y"),
                 {"'y' at MAXIMUM - MINIMUM was taken as no: only Y shows the extremes alone"}},
        NoteCase{"YesAfterThePlot",
                 PlotThen("yes"),
                 {"'yes' at NEW PLOT after the plot was taken as no: only Y or y starts a new "
                  "run"}},
        NoteCase{"LowerCaseNAfterTheTable",
                 TableThen("n"),
                 {"'n' at NEW PLOT after the table was taken as yes: only N ends the program"}},
        NoteCase{"NoAfterTheTable",
                 TableThen("NO"),
                 {"'NO' at NEW PLOT after the table was taken as yes: only N ends the program"}},
        NoteCase{"TakenAsItsFirstLetterNames", StepRun(kAccuracy, "f"), {}},
        NoteCase{"NoAtGraphicPlot", StepRun(kPlot, "no"), {}},
        NoteCase{"NeitherWay", StepRun(kPlot, "x"), {}},
        NoteCase{"EndAfterTheTable", TableThen("N"), {}},
        NoteCase{"YesAfterTheTableIsANewRun", TableThen("yes"), {}},
        NoteCase{"AccurateAsA", StepRun(kAccuracy, "a"), {}}),
    testing::CaseName());

// A step run of 1/B(s), B's coefficients highest power first, the table's extremes alone.
std::vector<std::string> Denominator(const std::vector<std::string>& b, const std::string& limit,
                                     const std::string& accuracy) {
  // The order is one less than the number of coefficients, so `b` must not be empty: the unsigned
  // size would wrap around. For {"1", "0.4", "1"} the answers begin 2, 2, 0, 0, 1, 1, 0.4, 1: step
  // input, order 2, A(s) = 1, then B(s).
  std::vector<std::string> answers = {"2", std::to_string(b.size() - 1)};
  // Starts at 1 to write one zero for each power above s^0; with a single coefficient, order zero,
  // it writes none.
  for (std::size_t i = 1; i < b.size(); ++i) answers.emplace_back("0");
  answers.emplace_back("1");
  answers.insert(answers.end(), b.begin(), b.end());
  // The time step is the limit over 100 for F and over 1000 for A, which is why the notes name two
  // limits. For B(s) = s^2 + 0.4 s + 1, a limit of 39.552 with F gives a step of about 0.3955,
  // beyond the boundary 0.384, and 37.248 gives 0.37248, below it.
  answers.insert(answers.end(), {limit, accuracy, "N", "Y", "N"});
  return answers;
}

// (s + 1)^n, highest power first.
std::vector<std::string> PowerOfSPlusOne(int n) {
  // Starts from the constant 1 and multiplies by (s + 1) once per pass: {1}, {1, 1}, {1, 2, 1},
  // {1, 3, 3, 1}.
  std::vector<long> c = {1};
  for (int k = 0; k < n; ++k) {
    c.push_back(0);
    // Goes from the end down so that c[j - 1] still holds the previous pass's value. Going up, {1,
    // 1, 0} would become {1, 2, 2} instead of {1, 2, 1}.
    for (std::size_t j = c.size() - 1; j > 0; --j) c[j] += c[j - 1];
  }
  std::vector<std::string> b;
  for (const long value : c) b.push_back(std::to_string(value));
  return b;
}

// Names no step or boundary, since no choice of step helps such a system. A root on the imaginary
// axis counts as well: 0 for the integrator, plus and minus i for s^2 + 1.
const std::string kNotStable =
    "run 1: the system itself is not stable (B(s) has a root with real part >= 0): its response "
    "does not die away, whatever the step";

// The boundaries and time limits are the guide's table's, from the closed forms.
INSTANTIATE_TEST_SUITE_P(
    Stability, AnswerNotes,
    ::testing::Values(
        NoteCase{"Integrator", Denominator({"1", "0"}, "10", "F"), {kNotStable}},
        NoteCase{"UndampedOscillator", Denominator({"1", "0", "1"}, "10", "F"), {kNotStable}},
        NoteCase{"RootInTheRightHalf", Denominator({"1", "-1"}, "10", "A"), {kNotStable}},
        NoteCase{"RootsEitherSide", Denominator({"1", "0", "-1"}, "10", "F"), {kNotStable}},
        NoteCase{
            "NegativeLeadingCoefficientOfAStableSystem", Denominator({"-1", "-1"}, "10", "F"), {}},
        NoteCase{"OscillatorBelowTheFastLimit", Denominator({"1", "0.4", "1"}, "37.248", "F"), {}},
        NoteCase{"OscillatorAboveTheFastLimit",
                 Denominator({"1", "0.4", "1"}, "39.552", "F"),
                 {"run 1: the step 0.39551997 is beyond this denominator's stability boundary "
                  "0.384: its samples grow without bound; stable below a time limit of 38.4 "
                  "(fast) or 384 (accurate)"}},
        NoteCase{
            "OscillatorBelowTheAccurateLimit", Denominator({"1", "0.4", "1"}, "372.48", "A"), {}},
        NoteCase{"OscillatorAboveTheAccurateLimit",
                 Denominator({"1", "0.4", "1"}, "395.52", "A"),
                 {"run 1: the step 0.39552 is beyond this denominator's stability boundary "
                  "0.384: its samples grow without bound; stable below a time limit of 38.4 "
                  "(fast) or 384 (accurate)"}},
        NoteCase{"FirstOrderOnItsBoundary",
                 Denominator({"1", "5"}, "40", "F"),
                 {"run 1: the step 0.4 is beyond this denominator's stability boundary 0.4: its "
                  "samples grow without bound; stable below a time limit of 40 (fast) or 400 "
                  "(accurate)"}},
        NoteCase{"FirstOrderBelowItsBoundary", Denominator({"1", "5"}, "38.8", "F"), {}},
        NoteCase{"ThirdOrderAboveTheFastLimit",
                 Denominator(PowerOfSPlusOne(3), "48.307", "F"),
                 {"run 1: the step 0.48307 is beyond this denominator's stability boundary "
                  "0.469: its samples grow without bound; stable below a time limit of 46.9 "
                  "(fast) or 469 (accurate)"}},
        NoteCase{
            "ThirdOrderBelowTheAccurateLimit", Denominator(PowerOfSPlusOne(3), "454.93", "A"), {}},
        // h* = 4 p / (2 q + p^2 + sqrt(4 q^2 + p^4)) = 0.019998 for p = 0.02, q = 1.
        NoteCase{"LightlyDampedImpulseBeyondItsBoundary",
                 {"1", "2", "0", "0", "1", "1", "0.02", "1", "50", "A", "N", "Y", "N"},
                 {"run 1: the step 0.05 is beyond this denominator's stability boundary 0.0199: "
                  "its samples grow without bound; stable below a time limit of 1.99 (fast) or "
                  "19.9 (accurate)"}},
        // The shorter of the fixed and the scientific text, fixed on a tie.
        NoteCase{"SmallBoundary",
                 Denominator({"1", "1e6"}, "1", "F"),
                 {"run 1: the step 0.01 is beyond this denominator's stability boundary 2e-06: "
                  "its samples grow without bound; stable below a time limit of 2e-04 (fast) or "
                  "0.002 (accurate)"}},
        NoteCase{"LargeBoundary",
                 Denominator({"1", "1e-6"}, "1e9", "F"),
                 {"run 1: the step 1e+07 is beyond this denominator's stability boundary "
                  "2e+06: its samples grow without bound; stable below a time limit of 2e+08 "
                  "(fast) or 2e+09 (accurate)"}},
        // Above the largest judged order nothing is said, however large the step.
        NoteCase{"OrderAboveTheLargestJudged",
                 Denominator(PowerOfSPlusOne(kLargestJudgedOrder + 1), "1e6", "F"),
                 {}},
        NoteCase{"OrderZero", Denominator({"2"}, "10", "F"), {}},
        NoteCase{"TimeLimitZero", Denominator({"1", "0.4", "1"}, "0", "F"), {}},
        // The answer's note first, then the run's.
        NoteCase{"AnswerNoteThenTheRunsNote",
                 Denominator({"1", "0", "1"}, "10", "Accurate"),
                 {"'Accurate' at F/A was taken as fast: only A or a gives the accurate solution",
                  kNotStable}}),
    testing::CaseName());

// The answers may break off at the one that causes the stop, as {"2", "-1"} does after the order.
struct CauseCase {
  const char* name;
  std::vector<std::string> answers;
  const char* formula;  // the input of kind 4; FCN when null
  // The complete text, error number included; times and values in it are written as the note shows
  // them, such as T = 0.1.
  const char* cause;
};

class ErrorCause : public ::testing::TestWithParam<CauseCase> {};

// Calls RunProgram directly on the session's console and state, because the case may bring a
// formula and the test needs the RunEnd with its error row and cause.
TEST_P(ErrorCause, NamesWhatStoppedInWords) {
  const CauseCase& c = GetParam();
  // Lives until the end of the test, as RunProgram is given a pointer to the formula inside it.
  std::optional<Formula> formula;
  // std::get throws if ReadFormula returned anything but a Formula, so a formula that cannot be
  // read fails its case here instead of running without one.
  if (c.formula != nullptr) formula = std::get<Formula>(ReadFormula(c.formula));
  Session s(Keys(c.answers));
  const RunEnd end = RunProgram(s.console, s.state, formula ? &*formula : nullptr);
  // Has to be an ASSERT: the next check dereferences error_row in its message, which needs a
  // value.
  ASSERT_TRUE(end.error_row.has_value());
  EXPECT_EQ(end.error_cause, c.cause) << *end.error_row;
}

// The inputs are chosen so that the stop falls at a known point. The ramp 2e38 * T with a step of
// 1 still fits at T = 1 and reaches 4e38 at T = 2, above the single-precision limit of about
// 3.4e38. The tiny time limit 1e-37 gives a step of 1e-39, whose reciprocal 1e39 is too large.
// exp(20000*T) is 1 at T = 0 and passes the limit one step later.
INSTANTIATE_TEST_SUITE_P(
    Stops, ErrorCause,
    ::testing::Values(
        CauseCase{"LeadingDenominatorCoefficientZero", StepRun(kB1, "0"), nullptr,
                  "error 11: the leading denominator coefficient B( 1 ) is 0"},
        CauseCase{"ImpulseOverNoTime",
                  {"1", "1", "0", "1", "1", "1", "0", "F"},
                  nullptr,
                  "error 11: an impulse needs a time limit other than 0"},
        CauseCase{"ImpulseOverATinyStep",
                  {"1", "1", "0", "1", "1", "1", "1e-37", "F"},
                  nullptr,
                  "error 6: the impulse 1 / DT passed the largest single-precision value (the "
                  "time step 1e-39 is too small)"},
        CauseCase{"DivisionByZeroInTheFormula", StepRun(kKind, "4"), "1/(T-5)",
                  "error 11: a division by zero in the input function at T = 5"},
        CauseCase{"InvalidOperationInTheFormula", StepRun(kKind, "4"), "sqrt(T-0.5)",
                  "error 5: an invalid operation in the input function at T = 0"},
        CauseCase{"OverflowOfTheFormula", StepRun(kKind, "4"), "exp(20000*T)",
                  "error 6: the input function passed the largest single-precision value at "
                  "T = 0.1"},
        CauseCase{"RampOverflow",
                  {"3", "2e38", "1", "0", "1", "1", "1", "100", "F"},
                  nullptr,
                  "error 6: the ramp M * T passed the largest single-precision value at T = 2"},
        CauseCase{"KindOutsideTheIntegers", StepRun(kKind, "40000"), nullptr,
                  "error 6: the input kind 40000 is outside -32768 to 32767"},
        CauseCase{"OrderAboveTheArrays",
                  {"2", "8191"},
                  nullptr,
                  "error 7: an order of 8191 is above 8190"},
        CauseCase{"NegativeOrder", {"2", "-1"}, nullptr, "error 7: an order of -1 is below 0"},
        CauseCase{"OrderOutsideTheIntegers",
                  {"2", "40000"},
                  nullptr,
                  "error 6: the answer to ORDER OF DENOMINATOR is outside -32768 to 32767"},
        CauseCase{"KindBeyondSingle",
                  {"1e39"},
                  nullptr,
                  "error 6: the answer to INPUT KIND is beyond the largest single-precision "
                  "value"},
        CauseCase{"SlopeBeyondSingle",
                  {"3", "-1e39"},
                  nullptr,
                  "error 6: the answer to M is beyond the largest single-precision value"},
        CauseCase{"CoefficientBeyondSingle",
                  {"2", "2", "1e39"},
                  nullptr,
                  "error 6: A( 2 ) is beyond the largest single-precision value"},
        CauseCase{"TimeLimitBeyondSingle", StepRun(kTimeLimit, "1e39"), nullptr,
                  "error 6: the answer to MAXIMUM TIME LIMIT is beyond the largest "
                  "single-precision value"},
        CauseCase{"ResponseOverflow",
                  {"2", "1", "0", "1", "1", "-1", "1000", "F"},
                  nullptr,
                  "error 6: the response passed the largest single-precision value at T = 460"},
        CauseCase{"ResponseOverflowOfAStepBeyondTheBoundary",
                  {"2", "1", "0", "1", "1", "1", "100000", "F"},
                  nullptr,
                  "error 6: the response passed the largest single-precision value at T = 14000 "
                  "(the step 1000 is beyond the stability boundary 2)"}),
    testing::CaseName());

// Notes known before the solve stand in the run's block before its samples; a note of an answer
// after the solve follows the block; the next run's go in the next block.
TEST(NotesInTheSamples, GoToTheBlockOfTheRunTheyConcern) {
  // Two runs in one session with five answers that earn notes: "2,5", "Accurate", "yes", "n" and
  // "10e", numbered 0 to 4 below in that order.
  std::vector<std::string> answers = StepRun(kKind, "2,5");
  answers[kAccuracy] = "Accurate";
  // Cuts the list before the plot question; the answers added next take over from there. "yes" is
  // taken as no and "N" chooses the table, six returns pass it, and "n" starts a second run, whose
  // script begins at the time limit.
  answers.resize(kPlot);
  answers.insert(answers.end(),
                 {"yes", "N", "", "", "", "", "", "", "n", "10e", "F", "N", "Y", "N"});
  Session s(Keys(answers));
  RecordedSamples samples;
  RecordedNotes notes;
  // Both outputs are connected, since the test compares the text of each note with the block it
  // appears in.
  s.console.samples = &samples;
  s.console.notes = &notes;
  // A normal end shows that the script fitted the questions up to its last N.
  EXPECT_EQ(s.Run(), kNormalEnd);
  // ASSERT because the notes are read by index up to 4 below; the same holds for the four blocks.
  ASSERT_EQ(notes.notes.size(), 5U);
  // Builds the line a note becomes in the samples from the recorded note itself, so this test
  // checks placement and leaves the wording to the cases above.
  const auto comment = [&notes](std::size_t i) { return "# note: " + notes.notes[i] + "\n"; };
  ASSERT_EQ(samples.blocks.size(), 4U);
  const std::string& first = samples.blocks[0];
  // The column heading marks where the samples start; what is known before the solve has to stand
  // above it.
  const std::size_t samples_begin = first.find("# T\tY\n");
  // Finds both notes followed at once by the heading, and requires that heading to be the first in
  // the block: the match must begin exactly two note lines before it. If the heading were missing,
  // find would return npos, which differs from npos less the two lengths, so the check would still
  // fail.
  EXPECT_EQ(first.find(comment(0) + comment(1) + "# T\tY\n"),
            samples_begin - comment(0).size() - comment(1).size());
  // Equality, not find: a note given after the solve is a block by itself, with no heading or
  // samples around it.
  EXPECT_EQ(samples.blocks[1], comment(2));  // yes at GRAPHIC PLOT
  EXPECT_EQ(samples.blocks[2], comment(3));  // n after the table
  // The second run opens a new block under its own run number, after the two blocks that hold a
  // single note.
  EXPECT_NE(samples.blocks[3].find("# zorvant 1.0, run 2\n"), std::string::npos);
  // "10e" was read as a time limit of 0, yet the run still writes its heading, with the note
  // directly above it.
  EXPECT_NE(samples.blocks[3].find(comment(4) + "# T\tY\n"), std::string::npos);  // 10e
}

}  // namespace
}  // namespace zorvant
