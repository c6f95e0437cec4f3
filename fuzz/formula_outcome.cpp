/*
 * Reads a formula once, then evaluates it at each time, reducing every result to integers that
 * compare exactly.
 */
#include "formula_outcome.h"

#include <variant>

#include "extended_bits.h"
#include "formula/formula.h"

namespace zorvant::fuzz {

FormulaOutcome OutcomeOf(std::string_view text, std::span<const float> times) {
  std::variant<Formula, FormulaRefusal> read = ReadFormula(text);
  FormulaOutcome outcome;
  if (const auto* refusal = std::get_if<FormulaRefusal>(&read)) {
    outcome.refusal = refusal->reason;
    // A refusal returns with no points, so a loop over them does nothing.
    return outcome;
  }
  const Formula& formula = std::get<Formula>(read);
  for (const float t : times) {
    const FormulaValue value = formula.Evaluate(t);
    const testing::Bits bits = testing::BitsOf(value.value);
    // Faulted values get a point too, so points[i] belongs to times[i].
    outcome.points.push_back({bits.sign_exponent, bits.significand, value.fault});
  }
  return outcome;
}

}  // namespace zorvant::fuzz
