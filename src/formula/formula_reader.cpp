// The grammar, by recursive descent, writing the postfix program as it goes:
//   sum     := product (("+" | "-") product)*
//   product := unary (("*" | "/") unary)*
//   unary   := ("-" | "+") unary | power
//   power   := atom ("^" unary)?
//   atom    := number | name | name "(" sum ("," sum)* ")" | "(" sum ")"
// Each parenthesis, function's arguments, unary sign and right side of "^" is a level; at most
// 64 of them, which also bounds the recursion and the stack of the program.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "elementary/elementary.h"
#include "formula/decimal_number.h"
#include "formula/formula.h"
#include "formula/formula_tokens.h"

namespace zorvant {

namespace {
constexpr int kMaxLevels = 64;

struct Function {
  std::string_view name;
  FormulaOp op;
  int arguments;
};
// The one table behind both name lookup and FormulaFunctionNames. The count of arguments must
// match what Formula::Evaluate takes from the stack for that operation.
constexpr std::array kFunctions = {
    Function{"sin", FormulaOp::kSin, 1},     Function{"cos", FormulaOp::kCos, 1},
    Function{"tan", FormulaOp::kTan, 1},     Function{"atan", FormulaOp::kAtan, 1},
    Function{"exp", FormulaOp::kExp, 1},     Function{"log", FormulaOp::kLog, 1},
    Function{"sqrt", FormulaOp::kSqrt, 1},   Function{"abs", FormulaOp::kAbs, 1},
    Function{"floor", FormulaOp::kFloor, 1}, Function{"step", FormulaOp::kStep, 1},
    Function{"min", FormulaOp::kMin, 2},     Function{"max", FormulaOp::kMax, 2},
};

// Names are read in any letter case; `name` is in lower case.
bool SameName(std::string_view typed, std::string_view name) {
  if (typed.size() != name.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != name[i]) return false;
  }
  return true;
}

const Function* FunctionNamed(std::string_view typed) {
  for (const Function& function : kFunctions) {
    if (SameName(typed, function.name)) return &function;
  }
  return nullptr;
}

// The characters of UTF-8 text: every byte but a continuation byte begins one.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
  }));
}

std::string Quoted(std::string_view name) {
  return "'" + std::string(name) + "'";
}

// Holds one token of lookahead: each grammar method starts with token_ on its first token and
// leaves it on the first one it did not use. Operands are emitted before their operator, which
// gives the postfix order. A refusal is thrown from any depth, so levels_ and the half-built
// program are simply abandoned.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) { Advance(); }

  // Callable on an rvalue alone, since it moves the program out and leaves the reader spent.
  Formula Read() && {
    if (token_.kind == TokenKind::kEnd) throw ReadingStopped{"empty"};
    Sum();
    // Sum stops quietly at a token it cannot use, so the second number of "2 3" or a stray ')' is
    // caught here.
    if (token_.kind != TokenKind::kEnd) throw RefusedAt("operator or end expected", token_.column);
    return Formula(std::string(text_), std::move(program_), deepest_);
  }

 private:
  void Advance() { token_ = NextToken(text_, position_); }

  bool At(TokenKind kind) const { return token_.kind == kind; }

  // Moves past a ')' that must stand here.
  void Close() {
    if (!At(TokenKind::kClose)) throw RefusedAt("')' expected", token_.column);
    Advance();
  }

  // A level opened by the token at `column`.
  void Enter(int column) {
    if (++levels_ > kMaxLevels) throw RefusedAt("too deeply nested", column);
  }
  void Leave() { --levels_; }

  // Each instruction with the count of values it takes from the stack.
  void Emit(FormulaOp op, int taken, Extended number = 0) {
    program_.push_back({op, number});
    // Adding 1 is for the result pushed. For 1+2*3 the depth goes 1, 2, 3, then 2 after the
    // product and 1 after the sum; the deepest, 3, becomes the size of the stack, which Evaluate
    // does not check.
    depth_ = depth_ - static_cast<std::size_t>(taken) + 1;
    deepest_ = std::max(deepest_, depth_);
  }

  void Sum() {
    Product();
    // Emitting inside the loop makes equal operators group from the left: 8-3-2 becomes 8 3 - 2 -,
    // which is 3.
    while (At(TokenKind::kPlus) || At(TokenKind::kMinus)) {
      const FormulaOp op = At(TokenKind::kPlus) ? FormulaOp::kAdd : FormulaOp::kSubtract;
      Advance();
      Product();
      Emit(op, 2);
    }
  }

  void Product() {
    Unary();
    while (At(TokenKind::kTimes) || At(TokenKind::kDivide)) {
      const FormulaOp op = At(TokenKind::kTimes) ? FormulaOp::kMultiply : FormulaOp::kDivide;
      Advance();
      Unary();
      Emit(op, 2);
    }
  }

  void Unary() {
    if (!At(TokenKind::kPlus) && !At(TokenKind::kMinus)) {
      Power();
      return;
    }
    // The sign is noted before Advance replaces the token. Its operand is read through to any
    // power, so -2^2 is negated last and gives -4. A plus sign costs a level but emits nothing.
    const bool negate = At(TokenKind::kMinus);
    Enter(token_.column);
    Advance();
    Unary();
    Leave();
    if (negate) Emit(FormulaOp::kNegate, 1);
  }

  void Power() {
    Atom();
    if (!At(TokenKind::kCaret)) return;
    Enter(token_.column);
    Advance();
    Unary();  // right-associative: 2^3^2 is 2^9, and 2^-1 is 0.5
    Leave();
    Emit(FormulaOp::kPower, 2);
  }

  void Atom() {
    // A copy, because Advance overwrites token_ while the name's text and column are still needed.
    const Token atom = token_;
    switch (atom.kind) {
      case TokenKind::kNumber: {
        const std::optional<Extended> value = DecimalNumber(atom.text);
        // A number too small for the format is not refused: DecimalNumber rounds it to 0.
        if (!value) throw RefusedAt("number too large", atom.column);
        Emit(FormulaOp::kNumber, 0, *value);
        Advance();
        return;
      }
      case TokenKind::kName:
        Advance();
        Name(atom);
        return;
      case TokenKind::kOpen:
        Enter(atom.column);
        Advance();
        Sum();
        Close();
        Leave();
        return;
      default:
        throw RefusedAt("number, name or '(' expected", atom.column);
    }
  }

  // T, PI or a function's call; the name is read already.
  void Name(const Token& name) {
    // T and PI are tried before the functions and take no parentheses, so in "t(2)" the '(' is
    // left for the callers to refuse.
    if (SameName(name.text, "t")) {
      Emit(FormulaOp::kTime, 0);
      return;
    }
    if (SameName(name.text, "pi")) {
      Emit(FormulaOp::kNumber, 0, Pi());
      return;
    }
    const Function* function = FunctionNamed(name.text);
    if (function == nullptr) throw RefusedAt("unknown name " + Quoted(name.text), name.column);
    if (!At(TokenKind::kOpen)) {
      // The column is that of the token found in place of the '(', not of the name.
      throw RefusedAt("'(' expected after " + Quoted(name.text), token_.column);
    }
    // One level covers the whole argument list, however many commas it has.
    Enter(token_.column);
    Advance();
    // At least one argument is required: for "sin()" Atom refuses the ')'.
    Sum();
    int arguments = 1;
    while (At(TokenKind::kComma)) {
      Advance();
      Sum();
      ++arguments;
    }
    Close();
    Leave();
    // Checked after the ')', so an error inside the arguments is reported first. A wrong count
    // points at the name: "min(1)" gives "'min' takes 2 arguments," at column 1.
    if (arguments != function->arguments) {
      const std::string count = std::to_string(function->arguments);
      throw RefusedAt(Quoted(name.text) + " takes " + count +
                          (function->arguments == 1 ? " argument," : " arguments,"),
                      name.column);
    }
    // The count read now equals the table's, so the depth falls by the right amount: min takes 2
    // values and leaves 1.
    Emit(function->op, arguments);
  }

  // A view of the caller's text, which must outlive the reader; Read copies it into the formula.
  std::string_view text_;
  std::size_t position_ = 0;
  Token token_{};
  int levels_ = 0;
  std::vector<FormulaInstruction> program_;
  // Values on the stack once the instructions emitted so far have run; deepest_ is the highest
  // this has been.
  std::size_t depth_ = 0;
  std::size_t deepest_ = 0;
};
}  // namespace

std::variant<Formula, FormulaRefusal> ReadFormula(std::string_view text) {
  // The limit counts characters, not bytes, so text with multi-byte characters may be longer than
  // 4096 bytes. Exactly 4096 characters are still read.
  if (const std::size_t characters = CharacterCount(text); characters > kMaxFormulaCharacters) {
    return FormulaRefusal{.reason = "", .characters = characters};
  }
  try {
    return Reader(text).Read();
  } catch (const ReadingStopped& refused) {
    // Leaves characters at 0, by which RefusalMessage tells a reader's reason from an excess of
    // length.
    return FormulaRefusal{.reason = refused.reason};
  }
}

// In table order, from "sin" to "max". The views point at string literals, so they stay valid for
// the whole run.
std::vector<std::string_view> FormulaFunctionNames() {
  std::vector<std::string_view> names;
  for (const Function& function : kFunctions) names.push_back(function.name);
  return names;
}

std::string RefusalMessage(std::string_view text, const FormulaRefusal& refusal) {
  // An empty formula has a count of 0 and the reason "empty", so it goes on to the quoted form:
  // "input function '': empty". The text of an overlong formula is not repeated.
  if (refusal.characters > 0) {
    return "input function of " + std::to_string(refusal.characters) + " characters: at most " +
           std::to_string(kMaxFormulaCharacters);
  }
  return "input function '" + std::string(text) + "': " + refusal.reason;
}

}  // namespace zorvant
