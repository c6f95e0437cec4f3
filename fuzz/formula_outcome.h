// What a formula comes to, in plain integers: its refusal, or its values and faults at a list of
// times. Compiled once with the build's extended type and, on x86-64, once more with the
// software type in a namespace of its own (zorvant_soft), so that one fuzz target holds the two
// to the same outcome.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct FormulaPoint {
  uint16_t sign_exponent = 0;
  uint64_t significand = 0;
  int16_t fault = 0;
  bool operator==(const FormulaPoint&) const = default;
};

struct FormulaOutcome {
  std::string refusal;  // empty when the formula is read
  std::vector<FormulaPoint> points;
  bool operator==(const FormulaOutcome&) const = default;
};

namespace zorvant::fuzz {
FormulaOutcome OutcomeOf(std::string_view text, std::span<const float> times);
}  // namespace zorvant::fuzz
