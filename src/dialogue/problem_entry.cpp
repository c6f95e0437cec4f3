/*
 * Puts the questions in a fixed order and stores the answers in the program's record. Each numeric
 * answer is narrowed to its stored type and checked for a fault before the next question, under a
 * location from which the cause of a stop is later worded. The order must be known before the
 * arrays are made, and the arrays before the coefficients fill them. EnterProblem fits one call
 * per record, since a second finds X already made and stops.
 */
#include "dialogue/problem_entry.h"

#include <new>
#include <string>

#include "console/line_input.h"
#include "console/print.h"
#include "dialogue/dialogue_locations.h"

namespace zorvant {

namespace {
// Only A or a asks for the accurate solution.
constexpr TextChoice kAccuracyChoice{
    "at F/A", {"A", "a"}, 'A', "fast", "only A or a gives the accurate solution"};

float AskReal(Console& console, std::string_view prompt, std::string_view name, int16_t location) {
  const Extended answer = AskNumber(console, prompt, name);
  const float stored = StoreSingle(console.fault, answer);
  FaultCheck(console.fault, location);
  return stored;
}

// The coefficient lines: the label, the power N - J, ") = " and the answer after "? ".
void EnterCoefficients(Console& console, ProgramState& s, std::string_view label,
                       std::vector<float>& array, int16_t location) {
  // The counter is the record's J, not a local, because CoefficientName and the note of an error
  // stop read it. With N = 2 the elements 0, 1, 2 take the powers 2, 1, 0.
  for (s.J = 0; s.J <= s.N; ++s.J) {
    PrintText(console, label);
    PrintNumber(console, int32_t{s.N} - int32_t{s.J});
    PrintText(console, ") = ");
    array[static_cast<std::size_t>(s.J)] =
        AskReal(console, "", CoefficientName(label, s), location);
  }
}
}  // namespace

std::string CoefficientName(std::string_view label, const ProgramState& s) {
  return std::string(label) + " " + std::to_string(int32_t{s.N} - int32_t{s.J}) + " )";
}

void AllocateArray(Console& console, std::vector<float>& array, long elements,
                   AllocationPlaces places) {
  if (!array.empty()) ErrorStop(console.fault, kErrorReallocated, places.again);
  // The count is refused before the cast to size_t, which would turn a negative one into a huge
  // size. ErrorStop must not return here, or the refused count would still be allocated.
  if (elements <= 0 || elements * kElementBytes > kArrayByteLimit) {
    ErrorStop(console.fault, kErrorArraySize, places.size);
  }
  try {
    array.assign(static_cast<std::size_t>(elements), 0.0F);
  } catch (const std::bad_alloc&) {
    ErrorStop(console.fault, kErrorArraySize, places.memory);
  }
}

void EnterProblem(Console& console, ProgramState& s) {
  s.KIND =
      AskReal(console, "ENTER 1 FOR IMPULSE RESPONSE,2 FOR STEP RESPONSE,3 FOR RAMP,4 FOR OTHER",
              kKindName, kStoreKind);
  // KIND is a real, so 3.5 ends the line here like 3 and 4 do but is asked no slope.
  if (s.KIND >= 3) {
    LineEnd(console);
    if (s.KIND == 3) s.M = AskReal(console, "ENTER SLOPE OF RAMP, M = ", kSlopeName, kStoreSlope);
  }
  ClearScreen(console);

  s.N = StoreInteger(console.fault, AskNumber(console, "ORDER OF DENOMINATOR ", kOrderName));
  FaultCheck(console.fault, kStoreOrder);
  // An order of -1 would give arrays without elements; it is refused like the other negatives.
  const long elements = long{s.N} + 1;
  // X goes first and is twice as long as A or B, so an order too large for any of them is already
  // refused here.
  AllocateArray(console, s.X, 2 * elements, {kAllocateXSize, kAllocateXMemory, kAllocateXAgain});
  AllocateArray(console, s.A, elements, {kAllocateASize, kAllocateAMemory, kAllocateAAgain});
  AllocateArray(console, s.B, elements, {kAllocateBSize, kAllocateBMemory, kAllocateBAgain});

  PrintText(console, "INPUT COEFFICIENTS IN DECENDING ORDER IE. A4,A3,A2,A1,A0");
  LineEnd(console);
  PrintText(console, " NUMERATOR COEFFICIENTS");
  LineEnd(console);
  EnterCoefficients(console, s, "A(", s.A, kStoreNumerator);
  PrintText(console, "DENOMINATOR COEFFICIENTS");
  LineEnd(console);
  EnterCoefficients(console, s, "B(", s.B, kStoreDenominator);
}

void EnterRunSettings(Console& console, ProgramState& s) {
  s.TLIMIT = AskReal(console, "INPUT MAXIMUM TIME LIMIT", kTimeLimitName, kStoreTimeLimit);
  s.ACCURACYREPLY = AskText(console, "FAST OR ACCURATE SOLUTION (F/A) ", &kAccuracyChoice);
  // The same choice table serves the question and this test; a reply it does not match takes the
  // fast steps.
  s.NSTEPS = Chooses(kAccuracyChoice, s.ACCURACYREPLY) ? kAccurateSteps : kFastSteps;
  // The division is done in the extended format and rounded when stored, so NSTEPS times DT may
  // differ slightly from TLIMIT.
  s.DT = StoreSingle(console.fault, static_cast<Extended>(s.TLIMIT) / s.NSTEPS);
  FaultCheck(console.fault, kStoreTimeStep);
}

}  // namespace zorvant
