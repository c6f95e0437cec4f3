#include "formula/formula.h"

#include <utility>

#include "elementary/elementary.h"
#include "state/fault.h"

namespace zorvant {

namespace {
// min and max of values in either order: equal values have the same bits but for the zeros,
// where -0 counts as the smaller (a sum of two zeros is -0 only when both are).
Extended Larger(Extended a, Extended b) {
  if (a == 0 && b == 0) return a + b;
  return b > a ? b : a;
}
Extended Smaller(Extended a, Extended b) {
  if (a == 0 && b == 0) return -(-a + -b);
  return b < a ? b : a;
}

int16_t ErrorNumberOf(MathFault fault) {
  switch (fault) {
    case MathFault::kNone:
      return 0;
    case MathFault::kInvalid:
      return kErrorInvalid;
    case MathFault::kDivision:
      return kErrorDivision;
    case MathFault::kOverflow:
      return kErrorOverflow;
  }
  return kErrorInvalid;
}

// The operands are finite (a fault stops the evaluation before any other operation), so the
// only faults of + - * are overflows, and those of / a zero divisor or an overflow.
FormulaValue Arithmetic(FormulaOp op, Extended a, Extended b) {
  Extended result = 0;
  switch (op) {
    case FormulaOp::kAdd:
      result = a + b;
      break;
    case FormulaOp::kSubtract:
      result = a - b;
      break;
    case FormulaOp::kMultiply:
      result = a * b;
      break;
    default:  // kDivide
      if (b == 0) return {0, kErrorDivision};
      result = a / b;
      break;
  }
  if (!IsFinite(result)) [[unlikely]] {
    return {0, kErrorOverflow};
  }
  return {result, 0};
}

MathResult Function(FormulaOp op, Extended x) {
  switch (op) {
    case FormulaOp::kSin:
      return Sin(x);
    case FormulaOp::kCos:
      return Cos(x);
    case FormulaOp::kTan:
      return Tan(x);
    case FormulaOp::kAtan:
      return Atan(x);
    case FormulaOp::kExp:
      return Exp(x);
    case FormulaOp::kLog:
      return Log(x);
    case FormulaOp::kSqrt:
      return Sqrt(x);
    case FormulaOp::kAbs:
      return {Abs(x), MathFault::kNone};
    case FormulaOp::kFloor:
      return {Floor(x), MathFault::kNone};
    default:  // kStep
      return {x >= 0 ? Extended(1) : Extended(0), MathFault::kNone};
  }
}
}  // namespace

Formula::Formula(std::string text, std::vector<FormulaInstruction> program, std::size_t depth)
    : text_(std::move(text)), program_(std::move(program)), stack_(depth) {}

FormulaValue Formula::Evaluate(float t) const {
  Extended* const bottom = stack_.data();
  Extended* top = bottom;  // one past the last value
  for (const FormulaInstruction& instruction : program_) {
    switch (instruction.op) {
      case FormulaOp::kNumber:
        *top++ = instruction.number;
        break;
      case FormulaOp::kTime:
        *top++ = t;
        break;
      case FormulaOp::kNegate:
        top[-1] = -top[-1];
        break;
      case FormulaOp::kAdd:
      case FormulaOp::kSubtract:
      case FormulaOp::kMultiply:
      case FormulaOp::kDivide: {
        --top;
        const FormulaValue result = Arithmetic(instruction.op, top[-1], top[0]);
        if (result.fault != 0) return result;
        top[-1] = result.value;
        break;
      }
      case FormulaOp::kPower:
      case FormulaOp::kMin:
      case FormulaOp::kMax: {
        --top;
        const Extended a = top[-1];
        const Extended b = top[0];
        if (instruction.op == FormulaOp::kMin) {
          top[-1] = Smaller(a, b);
        } else if (instruction.op == FormulaOp::kMax) {
          top[-1] = Larger(a, b);
        } else {
          const MathResult result = Power(a, b);
          if (result.fault != MathFault::kNone) return {0, ErrorNumberOf(result.fault)};
          top[-1] = result.value;
        }
        break;
      }
      default: {
        const MathResult result = Function(instruction.op, top[-1]);
        if (result.fault != MathFault::kNone) return {0, ErrorNumberOf(result.fault)};
        top[-1] = result.value;
        break;
      }
    }
  }
  return {bottom[0], 0};
}

}  // namespace zorvant
