// The input function as a formula of T, given on the command line: read once at start into a
// postfix program, worked at every step of a kind-4 run in the extended format, left to right.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "extended/extended.h"

namespace zorvant {

// The formula's operations; a function takes its arguments from the top of the stack.
enum class FormulaOp : uint8_t {
  kNumber,  // pushes the instruction's number (a constant, PI among them)
  kTime,    // pushes T
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kNegate,
  kPower,
  kSin,
  kCos,
  kTan,
  kAtan,
  kExp,
  kLog,
  kSqrt,
  kAbs,
  kFloor,
  kStep,
  kMin,
  kMax,
};

struct FormulaInstruction {
  FormulaOp op;
  Extended number;  // of kNumber
};

// The value at one time, or the error number of the first fault (with the value 0): 11 for a
// division by zero or 0 / 0, 5 for any other invalid operation, 6 for an overflow.
struct FormulaValue {
  Extended value;
  int16_t fault;
};

class Formula {
 public:
  // `program` leaves one value on a stack that never holds more than `depth` of them.
  Formula(std::string text, std::vector<FormulaInstruction> program, std::size_t depth);

  const std::string& Text() const { return text_; }  // as typed

  // The formula at time t; it stops at the first fault. One evaluation at a time: the stack is
  // the formula's own, so that a step allocates nothing.
  FormulaValue Evaluate(float t) const;

 private:
  std::string text_;
  std::vector<FormulaInstruction> program_;
  mutable std::vector<Extended> stack_;
};

// The longest formula read, in characters: a longer one is refused before any of it is read, so
// that neither reading it nor working it at a step can take long.
constexpr std::size_t kMaxFormulaCharacters = 4096;

// Why a formula is refused: the reader's reason ("')' expected at column 6", "empty"); or, for a
// formula longer than kMaxFormulaCharacters, its count of characters (the reason then empty).
struct FormulaRefusal {
  std::string reason;
  std::size_t characters = 0;
};

// The names of the formula's functions, in lower case, as the reader knows them.
std::vector<std::string_view> FormulaFunctionNames();

// Reads FORMULA as typed; every column of a refusal counts its characters from 1.
std::variant<Formula, FormulaRefusal> ReadFormula(std::string_view text);

// The refusal of `text` in the program's words, after "zorvant: ":
// "input function 'sin(T': ')' expected at column 6", "input function of 4097 characters: at
// most 4096".
std::string RefusalMessage(std::string_view text, const FormulaRefusal& refusal);

}  // namespace zorvant
