// Problem entry: the prompts and lines of the questions, the arrays, and the run settings.
#include "dialogue/problem_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "failing_allocation.h"
#include "session.h"
#include "stop_raised.h"

namespace zorvant {
namespace {

using testing::Session;

// Types prepared keystrokes into the question dialogue and checks the screen, the program state
// and the error stop, if any, that follow. An Entry gives its keys to a Session, and Problem()
// runs EnterProblem so that a stop comes back as a value to compare. Since the screen is cleared
// before the order is asked, the listener in the Entry keeps the earlier rows and the cursor.
// AllocateArray is also called directly, for its size limits and for a lack of memory. The run
// settings are checked on a plain Session.
const char* const kKindLine =
    "ENTER 1 FOR IMPULSE RESPONSE,2 FOR STEP RESPONSE,3 FOR RAMP,4 FOR OTHER? ";

// The screen as it stood just before each clear: what the clear before the order wiped.
struct ClearWatch : ScreenListener {
  // Copies the rows as text, because the screen passed in is about to be wiped. Row 1 lands at
  // index 0, so before[0][2] is row 3 at the first clear.
  void BeforeClear(const Screen& screen) override {
    std::vector<std::string> rows;
    for (int row = 1; row <= kRows; ++row) rows.push_back(testing::TrimmedRow(screen, row));
    before.push_back(rows);
    cursors.push_back(screen.cursor());
  }
  std::vector<std::vector<std::string>> before;
  std::vector<Cursor> cursors;
};

struct Entry {
  explicit Entry(const std::string& keys) : session(keys) {
    // The screen is handed the address of a member of this Entry, so an Entry has to stay where it
    // was built.
    session.console.screen.AddListener(&watch);
  }
  // Runs EnterProblem; the error stop, if one ends it.
  std::optional<ErrorStopUnwind> Problem() {
    // An empty optional means no stop, so ASSERT_FALSE on the result asserts that the dialogue ran
    // to its end.
    return testing::StopRaisedBy([&] { EnterProblem(session.console, session.state); });
  }
  std::vector<std::string> Rows(int first, int last) const {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) rows.push_back(session.Row(row));
    return rows;
  }

  Session session;
  ClearWatch watch;
};

TEST(EnterProblem, RampAsksTheSlopeThenClearsBeforeTheOrder) {
  // Kind 3, slope 2.5 and order 2, then the coefficients from the highest power down: 1, 2, 3 for
  // A and 4, 5, 6 for B.
  Entry e("3\n2.5\n2\n1\n2\n3\n4\n5\n6\n");
  ASSERT_FALSE(e.Problem());
  ASSERT_EQ(e.watch.before.size(), 1U);
  const std::vector<std::string> first_screen(e.watch.before[0].begin(),
                                              e.watch.before[0].begin() + 4);
  EXPECT_EQ(first_screen, (std::vector<std::string>{std::string(kKindLine) + "3", "",
                                                    "ENTER SLOPE OF RAMP, M = ? 2.5", ""}));
  EXPECT_EQ(e.Rows(1, 11), (std::vector<std::string>{
                               "ORDER OF DENOMINATOR ? 2",
                               "INPUT COEFFICIENTS IN DECENDING ORDER IE. A4,A3,A2,A1,A0",
                               " NUMERATOR COEFFICIENTS",
                               "A( 2 ) = ? 1",
                               "A( 1 ) = ? 2",
                               "A( 0 ) = ? 3",
                               "DENOMINATOR COEFFICIENTS",
                               "B( 2 ) = ? 4",
                               "B( 1 ) = ? 5",
                               "B( 0 ) = ? 6",
                               "",
                           }));
  const ProgramState& s = e.session.state;
  EXPECT_EQ(s.KIND, 3);
  EXPECT_EQ(s.M, 2.5);
  EXPECT_EQ(s.N, 2);
  EXPECT_EQ(s.A, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(s.B, (std::vector<float>{4, 5, 6}));
  // X has 2 * (N + 1) elements, here 2 * 3 = 6, all zero after the entry.
  EXPECT_EQ(s.X, std::vector<float>(6, 0.0F));
}

// What follows the kind's answer: nothing, an empty line, or the empty line and the slope.
struct KindCase {
  const char* answer;
  float kind;
  int cursor_row_before_clear;  // the cursor's row when the screen is cleared
  bool slope_asked;
};

void PrintTo(const KindCase& c, std::ostream* os) {
  *os << '"' << c.answer << '"';
}

class KindAnswers : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindAnswers, LeaveAnEmptyLineFromThreeAndAskTheSlopeOnlyForExactlyThree) {
  const KindCase& c = GetParam();
  // For "3" the keys are kind 3, slope -4, order 0, A(0) = 7 and B(0) = 8. The other kinds get no
  // slope line, so a slope asked by mistake would swallow the 0 meant for the order.
  Entry e(std::string(c.answer) + "\n" + (c.slope_asked ? "-4\n" : "") + "0\n7\n8\n");
  ASSERT_FALSE(e.Problem());
  EXPECT_EQ(e.session.state.KIND, c.kind);
  EXPECT_EQ(e.session.state.M, c.slope_asked ? -4 : 0);
  ASSERT_EQ(e.watch.cursors.size(), 1U);
  // The question fills row 1, so the cursor is on row 2 below kind 3. From 3 on an empty line
  // moves it to row 3, and the slope question of kind 3 itself to row 4.
  EXPECT_EQ(e.watch.cursors[0], (Cursor{Row{c.cursor_row_before_clear}, Column{1}}));
  EXPECT_EQ(e.watch.before[0][0], testing::Line({{1, kKindLine + std::string(c.answer)}}));
  EXPECT_EQ(e.watch.before[0][1], "");
  // Order 0: one coefficient each, labelled with the power 0.
  EXPECT_EQ(e.Rows(4, 6),
            (std::vector<std::string>{"A( 0 ) = ? 7", "DENOMINATOR COEFFICIENTS", "B( 0 ) = ? 8"}));
}

// The kind is compared as typed, without rounding: 2.6 gets no empty line and 3.2 gets one but no
// slope question. An empty answer counts as 0.
INSTANTIATE_TEST_SUITE_P(Kinds, KindAnswers,
                         ::testing::Values(KindCase{"1", 1, 2, false}, KindCase{"", 0, 2, false},
                                           KindCase{"2.6", 2.6F, 2, false},
                                           KindCase{"3", 3, 4, true},
                                           KindCase{"3.2", 3.2F, 3, false},
                                           KindCase{"4", 4, 3, false}, KindCase{"7", 7, 3, false}));

// The order is rounded from the number as read, ties to even.
struct OrderCase {
  const char* answer;
  int16_t order;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << '"' << c.answer << '"';
}

class OrderAnswers : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderAnswers, RoundToTheNearestEvenOnTies) {
  const OrderCase& c = GetParam();
  std::string keys = "2\n" + std::string(c.answer) + "\n";
  // Order 4 needs five answers for A and five for B, ten lines. The check that no keys remain then
  // shows that exactly this many were asked for.
  for (int j = 0; j < 2 * (c.order + 1); ++j) keys += "1\n";
  Entry e(keys);
  ASSERT_FALSE(e.Problem());
  const ProgramState& s = e.session.state;
  EXPECT_EQ(s.N, c.order);
  EXPECT_EQ(s.X.size(), 2U * (c.order + 1));
  EXPECT_EQ(s.A.size(), c.order + 1U);
  EXPECT_EQ(s.B.size(), c.order + 1U);
  EXPECT_EQ(e.session.keys.Remaining(), 0U);
}

// 2.50000001 has to give 3; narrowed to a float first it would be 2.5, a tie that goes to 2. Order
// 8190 is the largest that fits: X takes 2 * 8191 * 4 = 65,528 bytes.
INSTANTIATE_TEST_SUITE_P(Orders, OrderAnswers,
                         ::testing::Values(OrderCase{"2.5", 2}, OrderCase{"3.5", 4},
                                           OrderCase{"2.50000001", 3}, OrderCase{"-0.4", 0},
                                           OrderCase{"", 0}, OrderCase{"8190", 8190}));

TEST(EnterProblem, StateArrayIsAllocatedFirstAndRefusesOrdersAbove8190AndNegative) {
  // Order 8191 asks for 2 * 8192 = 16,384 elements, 65,536 bytes and one over the limit; -1 asks
  // for none, and the lower orders for a negative number.
  for (const char* order : {"8191", "-1", "-2", "-32768"}) {
    SCOPED_TRACE(order);
    Entry e(std::string("2\n") + order + "\n");
    EXPECT_EQ(e.Problem(), (ErrorStopUnwind{kErrorArraySize, 113}));  // the size of X
    EXPECT_TRUE(e.session.state.X.empty() && e.session.state.A.empty() &&
                e.session.state.B.empty());
  }
}

TEST(AllocateArray, LimitIs65535BytesAndASecondAllocationIsError10) {
  Console console;
  const auto stop = [&](std::vector<float>& array, long elements) {
    // The three places tell the stops apart: 150 for a size out of range, 151 for no memory, 152
    // for an array that already has elements.
    return testing::StopRaisedBy([&] { AllocateArray(console, array, elements, {150, 151, 152}); });
  };
  const ErrorStopUnwind too_large = {kErrorArraySize, 150};
  std::vector<float> largest;
  EXPECT_EQ(stop(largest, 16383), std::nullopt);  // 65,532 bytes
  EXPECT_EQ(largest, std::vector<float>(16383, 0.0F));
  EXPECT_EQ(stop(largest, 1), (ErrorStopUnwind{kErrorReallocated, 152}));
  std::vector<float> array;
  EXPECT_EQ(stop(array, 16384), too_large);
  // Zero and negative counts end in the same stop as a size over the limit.
  EXPECT_EQ(stop(array, 0), too_large);
  EXPECT_EQ(stop(array, -1), too_large);
}

// No memory for an array: error 7 at that allocation's own place, and the array left without
// elements. Order 1000: X takes 8,008 bytes, A and B 4,004 each.
TEST(AllocateArray, NoMemoryIsError7AtItsOwnPlace) {
  {
    Console console;
    std::vector<float> array;
    const testing::FailingAllocation no_memory(100 * sizeof(float));
    EXPECT_EQ(testing::StopRaisedBy([&] {
                AllocateArray(console, array, 100, {150, 151, 152});
              }),
              (ErrorStopUnwind{kErrorArraySize, 151}));
    EXPECT_EQ(no_memory.failures(), 1);
    EXPECT_TRUE(array.empty());
  }
  const struct {
    const char* array;
    std::size_t bytes;
    // A and B have the same size, 1001 * 4 = 4,004 bytes, so B is reached by letting one
    // allocation of that size, the one for A, go through.
    int spared;  // allocations of that size that go through first
    int16_t location;
  } cases[] = {{"X", 8008, 0, 114}, {"A", 4004, 0, 117}, {"B", 4004, 1, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.array);
    // Built before the failing allocation is set up, so that making the session cannot use up the
    // failure meant for the array.
    Entry e("2\n1000\n");
    const testing::FailingAllocation no_memory(c.bytes, c.spared);
    EXPECT_EQ(e.Problem(), (ErrorStopUnwind{kErrorArraySize, c.location}));
    EXPECT_EQ(no_memory.failures(), 1);
  }
}

// ---------------------------------------------------------------------------------------------
// The run settings.

struct SettingsCase {
  const char* time_limit;
  const char* accuracy;
  float tlimit;
  int16_t nsteps;
  float dt;
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
  *os << '"' << c.time_limit << "\", \"" << c.accuracy << '"';
}

class RunSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(RunSettings, GiveAThousandStepsOnlyForASingleA) {
  const SettingsCase& c = GetParam();
  Session session(std::string(c.time_limit) + "\n" + c.accuracy + "\n");
  EnterRunSettings(session.console, session.state);
  EXPECT_EQ(session.Row(1),
            testing::Line({{1, std::string("INPUT MAXIMUM TIME LIMIT? ") + c.time_limit}}));
  EXPECT_EQ(session.Row(2),
            testing::Line({{1, std::string("FAST OR ACCURATE SOLUTION (F/A) ? ") + c.accuracy}}));
  EXPECT_EQ(session.cursor(), (Cursor{Row{3}, Column{1}}));
  EXPECT_EQ(session.state.TLIMIT, c.tlimit);
  EXPECT_EQ(session.state.NSTEPS, c.nsteps);
  // Compared exactly, with no tolerance: the step is the time limit divided by the number of
  // steps, as in 7 / 1000 = 0.007F.
  EXPECT_EQ(session.state.DT, c.dt);
}

// Either case of a lone A gives 1000 steps. "ACCURATE" and "A " are longer than one character and
// give 100, as does an empty answer. A negative limit passes through: -5 / 1000 = -0.005.
INSTANTIATE_TEST_SUITE_P(Answers, RunSettings,
                         ::testing::Values(SettingsCase{"10", "F", 10, 100, 0.1F},
                                           SettingsCase{"10", "A", 10, 1000, 0.01F},
                                           SettingsCase{"10", "a", 10, 1000, 0.01F},
                                           SettingsCase{"10", "f", 10, 100, 0.1F},
                                           SettingsCase{"10", "", 10, 100, 0.1F},
                                           SettingsCase{"1", "ACCURATE", 1, 100, 0.01F},
                                           SettingsCase{"1", "A ", 1, 100, 0.01F},
                                           SettingsCase{"-5", "a", -5, 1000, -0.005F},
                                           SettingsCase{"0", "A", 0, 1000, 0},
                                           SettingsCase{"7", "A", 7, 1000, 0.007F}));

}  // namespace
}  // namespace zorvant
