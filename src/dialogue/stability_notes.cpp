/*
 * Judges the system first and its step only when the system is stable, then words the result.
 * StabilityNote and BeyondTheBoundary each call Judge afresh on the record, so B and DT must still
 * be those of the run in question.
 */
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
  // Stays 0 when no step was judged, so it may be read only after `beyond` is found true.
  Extended boundary = 0;
};

std::optional<Judged> Judge(const ProgramState& s) {
  if (s.B.empty() || s.B[0] == 0) return std::nullopt;
  const std::span<const float> b(s.B);
  const SystemVerdict system = JudgeSystem(b);
  if (system == SystemVerdict::kNotJudged) return std::nullopt;
  // `beyond` stays false here without the step having been looked at, so callers test
  // system_stable first.
  if (system == SystemVerdict::kNotStable) return Judged{false};
  // Order 0 has no recurrence; a step of 0 or less runs none forward.
  if (b.size() < 2 || !(s.DT > 0)) return Judged{};
  const StepVerdict step = JudgeStep(b, static_cast<Extended>(s.DT));
  return Judged{true, step.beyond, step.boundary};
}

// d x 10^p with d of 3 digits.
struct ThreeDigits {
  int64_t digits = 0;
  int power = 0;
};

// Needs a finite x above 0, as 0 would never reach 100 and an infinity never drop below 1000. For
// 38.46 one multiplication gives 384.6 and power -1, hence 384 x 10^-1, or 38.4.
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
  return rounded;
}

}  // namespace

std::string RoundedDown(Extended x) {
  const ThreeDigits value = RoundDown(x);
  return DecimalLayout(static_cast<uint64_t>(value.digits), value.power);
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
  // DT is the time limit over the steps, so the boundary times the steps is the limit at which DT
  // meets it. Rounding to nearest could quote a limit past the boundary, as 0.3846 would become
  // 0.385.
  return name + "the step " + ShortestDecimal(s.DT) +
         " is beyond this denominator's stability boundary " + RoundedDown(judged->boundary) +
         ": its samples grow without bound; stable below a time limit of " +
         RoundedDown(judged->boundary * kFastSteps) + " (fast) or " +
         RoundedDown(judged->boundary * kAccurateSteps) + " (accurate)";
}

std::string BeyondTheBoundary(const ProgramState& s) {
  const std::optional<Judged> judged = Judge(s);
  // With an unstable system the growth is not put down to the step, so the text is empty.
  if (!judged || !judged->system_stable || !judged->beyond) return {};
  return "the step " + ShortestDecimal(s.DT) + " is beyond the stability boundary " +
         RoundedDown(judged->boundary);
}

}  // namespace zorvant
