// The input formula: its grammar as one table of values and refusals, the levels, the faults in
// the order of evaluation, and each function's name reaching its function.
#include "formula/formula.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "elementary/elementary.h"
#include "extended_bits.h"
#include "state/fault.h"

namespace zorvant {
namespace {

using testing::BitsOf;

// The value of `text` at time t; a refusal or a fault fails the test.
Extended ValueOf(const std::string& text, float t) {
  const std::variant<Formula, FormulaRefusal> read = ReadFormula(text);
  if (const auto* refusal = std::get_if<FormulaRefusal>(&read)) {
    ADD_FAILURE() << "'" << text << "' refused: " << refusal->reason;
    return 0;
  }
  const FormulaValue value = std::get<Formula>(read).Evaluate(t);
  EXPECT_EQ(value.fault, 0) << text;
  return value.value;
}

// The reason `text` is refused for; empty when it is read.
std::string RefusalOf(const std::string& text) {
  const std::variant<Formula, FormulaRefusal> read = ReadFormula(text);
  const auto* refusal = std::get_if<FormulaRefusal>(&read);
  return refusal != nullptr ? refusal->reason : "";
}

struct Worked {
  const char* text;
  float t;
  Extended value;
};

TEST(Formula, WorksEachRuleOfTheGrammar) {
  const Worked cases[] = {
      // Numbers, T and PI in any letter case.
      {"1", 0, 1},
      {"1.", 0, 1},
      {".5", 0, 0.5},
      {"2.5e1", 0, 25},
      {"25E-1", 0, 2.5},
      {"1e+2", 0, 100},
      {"007", 0, 7},
      {"T", 3, 3},
      {"t", -0.25F, -0.25},
      {"pi", 0, Pi()},
      {"PI", 0, Pi()},
      {"T", 0.1F, Extended(0.1F)},  // T is the step's single-precision time, widened
      // Sums and products from the left, products first.
      {"1 + 2 * 3", 0, 7},
      {"(1 + 2) * 3", 0, 9},
      {"7 - 2 - 1", 0, 4},
      {"8 / 4 / 2", 0, 1},
      {"2 * 3 / 4", 0, 1.5},
      {"1 / 3", 0, Extended(1) / 3},
      {"1 / 3 * 3", 0, Extended(1) / 3 * 3},
      // Signs and powers: the power binds closer than a sign on its left and takes one on its
      // right; it groups from the right.
      {"-T^2", 3, -9},
      {"-2^2", 0, -4},
      {"2^-1", 0, 0.5},
      {"2^3^2", 0, 512},
      {"(2^3)^2", 0, 64},
      {"2^+2", 0, 4},
      {"--2", 0, 2},
      {"+-+2", 0, -2},
      {"2*-3", 0, -6},
      {"2 - -3", 0, 5},
      {"T^0", 3, 1},
      // The functions without an elementary layer's help, and blanks anywhere between tokens.
      {"abs(-2.5)", 0, 2.5},
      {"floor(-2.5)", 0, -3},
      {"FLOOR(2.5)", 0, 2},
      {"step(0)", 0, 1},
      {"step(-1e-30)", 0, 0},
      {"Step(T - 1)", 3, 1},
      {"min(2, -3)", 0, -3},
      {"max(2, -3)", 0, 2},
      {"\tmin( 1 ,2 )+max(3,4) ", 0, 5},
      // Of the two zeros -0 is the smaller, whichever comes first.
      {"max(0, -0)", 0, 0},
      {"max(-0, 0)", 0, 0},
      {"max(-0, -0)", 0, -0.0},
      {"min(0, -0)", 0, -0.0},
      {"min(-0, 0)", 0, -0.0},
      {"min(0, 0)", 0, 0},
      {"min(-T, 0)", 0, -0.0},
      {"step(T) - step(T - 1)", 0.5F, 1},
      {"step(T) - step(T - 1)", 1, 0},
      // A ramp and hold: T up to 2, then 2.
      {"min(T, 2)", 1.5F, 1.5},
      {"min(T, 2)", 7, 2},
      // Underflow is no fault.
      {"1e-4000 * 1e-4000", 0, 0},
  };
  for (const Worked& c : cases) {
    EXPECT_EQ(BitsOf(ValueOf(c.text, c.t)), BitsOf(c.value)) << c.text << " at T = " << c.t;
  }
}

struct Refused {
  const char* text;
  const char* reason;
};

TEST(Formula, RefusesWithTheReasonAndColumn) {
  const Refused cases[] = {
      {"", "empty"},
      {"  \t ", "empty"},
      {"sin(T", "')' expected at column 6"},
      {"(1 + 2", "')' expected at column 7"},
      {"min(1 2)", "')' expected at column 7"},
      {"sinn(T)", "unknown name 'sinn' at column 1"},
      {"2 * Sinn(T)", "unknown name 'Sinn' at column 5"},
      {"T2", "unknown name 'T2' at column 1"},
      {"e", "unknown name 'e' at column 1"},
      {"Az", "unknown name 'Az' at column 1"},  // letters to either end of the alphabet
      {"aZ9", "unknown name 'aZ9' at column 1"},
      {"min(1)", "'min' takes 2 arguments, at column 1"},
      {"2 + MAX(1, 2, 3)", "'MAX' takes 2 arguments, at column 5"},
      {"sin(1, 2)", "'sin' takes 1 argument, at column 1"},
      {"sin", "'(' expected after 'sin' at column 4"},
      {"sin T", "'(' expected after 'sin' at column 5"},
      {"1 +", "number, name or '(' expected at column 4"},
      {"()", "number, name or '(' expected at column 2"},
      {"*2", "number, name or '(' expected at column 1"},
      {"min(,1)", "number, name or '(' expected at column 5"},
      {"2^", "number, name or '(' expected at column 3"},
      {"2 3", "operator or end expected at column 3"},
      {"2 3 #", "operator or end expected at column 3"},  // the first fault in reading order
      {"T(2)", "operator or end expected at column 2"},
      {"(1))", "operator or end expected at column 4"},
      {"2T", "operator or end expected at column 2"},
      {"1.5.3", "operator or end expected at column 4"},
      {"1e5e5", "operator or end expected at column 4"},
      {"1e", "digit expected at column 3"},
      {"1e+", "digit expected at column 4"},
      {".5e", "digit expected at column 4"},
      {"1.e", "digit expected at column 4"},
      {".", "digit expected at column 2"},
      {".e5", "digit expected at column 2"},
      {"1e5000", "number too large at column 1"},
      {"2 * 1.2e4932", "number too large at column 5"},
      {"T # 2", "unexpected character at column 3"},
      {"T_1", "unexpected character at column 2"},
      {"\xC3\xA9", "unexpected character at column 1"},
      {"1 + \x1B[2J", "unexpected character at column 5"},
      {"sin(T)%", "unexpected character at column 7"},
      {"1\n", "unexpected character at column 2"},
  };
  for (const Refused& c : cases) EXPECT_EQ(RefusalOf(c.text), c.reason) << c.text;
}

std::string Repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// 64 levels of each kind are read, a 65th is refused at the token that opens it.
TEST(Formula, ReadsSixtyFourLevelsAndRefusesTheSixtyFifth) {
  const struct {
    const char* name;
    std::string at64, at65;
    int column;  // of the 65th level's opening token
  } cases[] = {
      {"parentheses", Repeated("(", 64) + "1" + Repeated(")", 64),
       Repeated("(", 65) + "1" + Repeated(")", 65), 65},
      {"signs", Repeated("-", 64) + "1", Repeated("-", 65) + "1", 65},
      {"powers", Repeated("1^", 64) + "1", Repeated("1^", 65) + "1", 130},
      {"arguments", Repeated("abs(", 64) + "1" + Repeated(")", 64),
       Repeated("abs(", 65) + "1" + Repeated(")", 65), 260},
      {"mixed", Repeated("-(", 32) + "1" + Repeated(")", 32),
       Repeated("-(", 32) + "-1" + Repeated(")", 32), 65},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BitsOf(ValueOf(c.at64, 0)), BitsOf(Extended(1))) << c.name;
    EXPECT_EQ(RefusalOf(c.at65), "too deeply nested at column " + std::to_string(c.column))
        << c.name;
  }
}

// A long list at one level is no nesting, and neither are levels one after another: each ends
// where it closes.
TEST(Formula, CountsOnlyTheLevelsOneInsideAnother) {
  EXPECT_EQ(BitsOf(ValueOf("0" + Repeated(" + 1", 1000), 0)), BitsOf(Extended(1000)));
  for (const char* piece : {" + (1)", " + -1", " + 1^1", " + abs(1)", " + min(1, 1)"}) {
    const Extended sum = ValueOf("0" + Repeated(piece, 100), 0);
    EXPECT_EQ(BitsOf(Abs(sum)), BitsOf(Extended(100))) << piece;
  }
}

// The cap counts characters, not bytes, and comes before any reading: a formula at the cap is
// read (or refused for its grammar), one character more is refused for its length alone.
TEST(Formula, RefusesAFormulaOverTheCapForItsLength) {
  const std::string e_acute = "\xC3\xA9";
  const struct {
    std::string text;
    std::size_t characters;  // of the refusal for length; 0: read, or refused by the grammar
    const char* reason;
  } cases[] = {
      {"1" + Repeated(" ", 4095), 0, ""},
      {"1" + Repeated(" ", 4096), 4097, ""},
      {"1" + Repeated("+1", 2047) + " ", 0, ""},
      {"(" + Repeated("+1", 2048), 4097, ""},  // not "')' expected"
      {Repeated(e_acute, 4096), 0, "unexpected character at column 1"},
      {Repeated(e_acute, 4097), 4097, ""},
      {Repeated("1", 1000000), 1000000, ""},
  };
  for (const auto& c : cases) {
    const std::variant<Formula, FormulaRefusal> read = ReadFormula(c.text);
    const auto* refusal = std::get_if<FormulaRefusal>(&read);
    const std::string shown = c.text.substr(0, 12) + "... of " + std::to_string(c.text.size());
    if (c.characters == 0 && *c.reason == '\0') {
      EXPECT_EQ(refusal, nullptr) << shown << ": " << (refusal ? refusal->reason : "");
      continue;
    }
    ASSERT_NE(refusal, nullptr) << shown;
    EXPECT_EQ(refusal->characters, c.characters) << shown;
    EXPECT_EQ(refusal->reason, c.reason) << shown;
  }
}

// The program's words for each kind of refusal.
TEST(Formula, SaysWhyInTheProgramsWords) {
  const auto message = [](const std::string& text) {
    const std::variant<Formula, FormulaRefusal> read = ReadFormula(text);
    return RefusalMessage(text, std::get<FormulaRefusal>(read));
  };
  EXPECT_EQ(message("sin(T"), "input function 'sin(T': ')' expected at column 6");
  EXPECT_EQ(message(" "), "input function ' ': empty");
  EXPECT_EQ(message(Repeated("T", 4097)), "input function of 4097 characters: at most 4096");
}

struct Faulted {
  const char* text;
  float t;
  int16_t fault;
};

// The first fault in the order of evaluation, operands and arguments as written.
TEST(Formula, StopsAtTheFirstFaultWithItsNumber) {
  const Faulted cases[] = {
      {"1/(T-T)", 2, kErrorDivision},
      {"0/0", 0, kErrorDivision},
      {"log(0)", 0, kErrorDivision},
      {"0^-1", 0, kErrorDivision},
      {"sqrt(-1)", 0, kErrorInvalid},
      {"log(-1)", 0, kErrorInvalid},
      {"(-2)^0.5", 0, kErrorInvalid},
      {"exp(20000)", 0, kErrorOverflow},
      {"1e4000 * 1e4000", 0, kErrorOverflow},
      {"1e4932 + 1e4932", 0, kErrorOverflow},
      {"-1e4932 - 1e4932", 0, kErrorOverflow},
      {"1e4000 / 1e-4000", 0, kErrorOverflow},
      {"sqrt(-1) + 1/0", 0, kErrorInvalid},
      {"1/0 + sqrt(-1)", 0, kErrorDivision},
      {"exp(20000) * 0", 0, kErrorOverflow},
      {"0 * (1/0)", 0, kErrorDivision},
      {"min(1/0, sqrt(-1))", 0, kErrorDivision},
      {"max(sqrt(-1), 1/0)", 0, kErrorInvalid},
      {"step(1/T)", 0, kErrorDivision},
  };
  for (const Faulted& c : cases) {
    const std::variant<Formula, FormulaRefusal> read = ReadFormula(c.text);
    ASSERT_TRUE(std::holds_alternative<Formula>(read)) << c.text;
    const FormulaValue value = std::get<Formula>(read).Evaluate(c.t);
    EXPECT_EQ(value.fault, c.fault) << c.text;
    EXPECT_EQ(BitsOf(value.value), BitsOf(Extended(0))) << c.text;
  }
}

// Each name reaches its own function of the elementary layer, in any letter case.
TEST(Formula, NamesReachTheirFunctions) {
  const struct {
    const char* text;
    MathResult (*function)(Extended);
  } cases[] = {
      {"sin(T)", Sin}, {"COS(T)", Cos}, {"Tan(T)", Tan},   {"atan(T)", Atan},
      {"exp(T)", Exp}, {"log(T)", Log}, {"sqrt(T)", Sqrt},
  };
  for (const auto& c : cases) {
    for (const float t : {0.5F, 1.75F, 3.0F}) {
      EXPECT_EQ(BitsOf(ValueOf(c.text, t)), BitsOf(c.function(t).value)) << c.text << " " << t;
    }
  }
  EXPECT_EQ(BitsOf(ValueOf("T^1.5", 3)), BitsOf(Power(3, 1.5).value));
  EXPECT_EQ(BitsOf(ValueOf("2^T", 0.5F)), BitsOf(Power(2, 0.5).value));
}

}  // namespace
}  // namespace zorvant
