#include "dialogue/stability_notes.h"

#include <cstdint>
#include <span>

#include "console/decimal_text.h"
#include "stability/stability.h"

namespace zorvant {

namespace {
// The judgement of the run's system and step; none for what is not judged.
struct Judged {
  bool system_stable = true;
  bool beyond = false;
  Extended boundary = 0;
};

std::optional<Judged> Judge(const ProgramState& s) {
  if (s.B.empty() || s.B[0] == 0) return std::nullopt;
  const std::span<const float> b(s.B);
  const SystemVerdict system = JudgeSystem(b);
  if (system == SystemVerdict::kNotJudged) return std::nullopt;
  if (system == SystemVerdict::kNotStable) return Judged{false};
  // Order 0 has no recurrence; a step of 0 or less runs none forward.
  if (b.size() < 2 || !(s.DT > 0)) return Judged{};
  const StepVerdict step = JudgeStep(b, static_cast<Extended>(s.DT));
  return Judged{true, step.beyond, step.boundary};
}

// d x 10^p with d of at most 3 digits, its trailing zeros taken into p.
struct ThreeDigits {
  int64_t digits = 0;
  int power = 0;
};

ThreeDigits RoundDown(Extended x) {
  ThreeDigits rounded;
  Extended scaled = x;
  while (scaled >= 1000) {
    scaled /= 10;
    ++rounded.power;
  }
  while (scaled < 100) {
    scaled *= 10;
    --rounded.power;
  }
  rounded.digits = static_cast<int16_t>(Floor(scaled));  // 100 to 999
  while (rounded.digits % 10 == 0) {
    rounded.digits /= 10;
    ++rounded.power;
  }
  return rounded;
}

// The fixed text of d x 10^p: 0.0384, 38.4, 38400.
std::string Fixed(ThreeDigits value) {
  std::string digits = std::to_string(value.digits);
  if (value.power >= 0) return digits + std::string(static_cast<std::size_t>(value.power), '0');
  const int point = static_cast<int>(digits.size()) + value.power;
  if (point > 0) return digits.insert(static_cast<std::size_t>(point), ".");
  return "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
}

// The scientific text, with at least two exponent digits: 3.84e-05, 2e+22.
std::string Scientific(ThreeDigits value) {
  std::string digits = std::to_string(value.digits);
  const int exponent = value.power + static_cast<int>(digits.size()) - 1;
  if (digits.size() > 1) digits.insert(1, ".");
  const int magnitude = exponent < 0 ? -exponent : exponent;
  return digits + (exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
         std::to_string(magnitude);
}
}  // namespace

std::string RoundedDown(Extended x) {
  const ThreeDigits value = RoundDown(x);
  std::string fixed = Fixed(value);
  std::string scientific = Scientific(value);
  return scientific.size() < fixed.size() ? scientific : fixed;
}

std::optional<std::string> StabilityNote(const ProgramState& s, int run) {
  const std::optional<Judged> judged = Judge(s);
  if (!judged) return std::nullopt;
  const std::string name = "run " + std::to_string(run) + ": ";
  if (!judged->system_stable) {
    return name +
           "the system itself is not stable (B(s) has a root with real part >= 0): its response "
           "does not die away, whatever the step";
  }
  if (!judged->beyond) return std::nullopt;
  return name + "the step " + ShortestDecimal(s.DT) +
         " is beyond this denominator's stability boundary " + RoundedDown(judged->boundary) +
         ": its samples grow without bound; stable below a time limit of " +
         RoundedDown(judged->boundary * kFastSteps) + " (fast) or " +
         RoundedDown(judged->boundary * kAccurateSteps) + " (accurate)";
}

std::string BeyondTheBoundary(const ProgramState& s) {
  const std::optional<Judged> judged = Judge(s);
  if (!judged || !judged->system_stable || !judged->beyond) return {};
  return "the step " + ShortestDecimal(s.DT) + " is beyond the stability boundary " +
         RoundedDown(judged->boundary);
}

}  // namespace zorvant
