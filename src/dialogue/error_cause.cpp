/*
 * Turns an error stop into one sentence from the stop's number, its location and the values the
 * program's record still holds. ErrorCause sorts the location into the table, the plot, the solve
 * or, for whatever is left, the entry; SolveCause and EntryCause word the last two. Inside them a
 * case with its own explanation is tested before the general text of WhatFailed, so the order of
 * the tests decides which sentence is given.
 */
#include "dialogue/error_cause.h"

#include <string_view>

#include "console/decimal_text.h"
#include "dialogue/dialogue_locations.h"
#include "dialogue/problem_entry.h"
#include "present/present_locations.h"
#include "solver/solve_locations.h"

namespace zorvant {

namespace {
constexpr std::string_view kSingleLimit = "the largest single-precision value";

// What each error number means wherever it stops.
std::string_view WhatFailed(int16_t number) {
  switch (number) {
    case kErrorInvalid:
      return "an invalid operation";
    case kErrorOverflow:
      return "a value beyond the largest single-precision value";
    case kErrorArraySize:
      return "an array too large, or no memory for it";
    case kErrorReallocated:
      return "an array made a second time";
    case kErrorDivision:
      return "a division by zero";
    default:
      return "an arithmetic fault";
  }
}

std::string AtTime(const ProgramState& s) {
  return " at T = " + ShortestDecimal(s.T);
}

// The answer a store of the entry took, as the notes name its question.
std::string_view AnswerName(int16_t location) {
  switch (location) {
    case kStoreKind:
      return kKindName;
    case kStoreSlope:
      return kSlopeName;
    case kStoreOrder:
      return kOrderName;
    case kStoreTimeLimit:
      return kTimeLimitName;
    default:
      // An empty name tells EntryCause that the location is none of these answers, so it leaves
      // its text as it was.
      return {};
  }
}

// Holds only while the allocation locations are numbered in one unbroken range, from the size of X
// to the second making of B.
bool IsAllocation(int16_t location) {
  return location >= kAllocateXSize && location <= kAllocateBAgain;
}

std::string EntryCause(const ErrorStopUnwind& stop, const ProgramState& s) {
  const int16_t at = stop.location;
  if (IsAllocation(at)) {
    const std::string order = "an order of " + std::to_string(s.N);
    if (stop.number == kErrorReallocated) return "the arrays of " + order + " were made again";
    if (at == kAllocateXMemory || at == kAllocateAMemory || at == kAllocateBMemory) {
      return "no memory for the arrays of " + order;
    }
    // What is left is a refused size. X takes 2 * (N + 1) reals of 4 bytes: an order of 8190 needs
    // 65528 bytes and fits, while 8191 needs 65536 and passes the limit of 65535.
    if (s.N < 0) return order + " is below 0";
    return order + " is above " + std::to_string(kLargestOrder);
  }
  std::string answer;
  // N and J still stand at the coefficient being entered: N = 2 and J = 1 name it A( 1 ).
  if (at == kStoreNumerator) answer = CoefficientName("A(", s);
  if (at == kStoreDenominator) answer = CoefficientName("B(", s);
  if (!AnswerName(at).empty()) answer = "the answer to " + std::string(AnswerName(at));
  // The order is stored as a 16-bit integer, so its overflow must be told apart before the
  // single-precision text below.
  if (at == kStoreOrder && stop.number == kErrorOverflow) {
    return answer + " is outside -32768 to 32767";
  }
  if (!answer.empty()) {
    if (stop.number == kErrorOverflow) return answer + " is beyond " + std::string(kSingleLimit);
    return std::string(WhatFailed(stop.number)) + " in " + answer;
  }
  if (at == kStoreTimeStep) return std::string(WhatFailed(stop.number)) + " in the time step";
  if (at == kPlaceNewRunQuestion) return "the cursor was placed off the screen";
  return std::string(WhatFailed(stop.number)) + " in the dialogue";
}

// A store of the step's own arithmetic: the feedback sum, the states and the output.
bool InResponse(int16_t location) {
  return location == kStoreSum || location == kStoreHighest || location == kStoreState ||
         location == kStoreSample;
}

std::string SolveCause(const ErrorStopUnwind& stop, const ProgramState& s,
                       const std::string& beyond) {
  const int16_t at = stop.location;
  const std::string what(WhatFailed(stop.number));
  switch (at) {
    case kStoreKindCode:
      return "the input kind " + ShortestDecimal(s.KIND) + " is outside -32768 to 32767";
    case kStoreImpulse:
      // DT is the time limit over the number of steps, so a limit of 0 makes 1 / DT a division by
      // zero.
      if (stop.number == kErrorDivision) return "an impulse needs a time limit other than 0";
      return "the impulse 1 / DT passed " + std::string(kSingleLimit) + " (the time step " +
             ShortestDecimal(s.DT) + " is too small)";
    case kStoreRamp:
      return "the ramp M * T passed " + std::string(kSingleLimit) + AtTime(s);
    case kStoreOther:
      if (stop.number == kErrorOverflow) {
        return "the input function passed " + std::string(kSingleLimit) + AtTime(s);
      }
      return what + " in the input function" + AtTime(s);
    case kStoreTime:
      return "the time passed " + std::string(kSingleLimit) + " at step " + std::to_string(s.K);
    default:
      break;
  }
  // B[0] belongs to the power N. The empty test guards the index, and a division by zero with any
  // other leading coefficient falls through to the general text.
  if (at == kStoreHighest && stop.number == kErrorDivision && !s.B.empty() && s.B[0] == 0) {
    return "the leading denominator coefficient B( " + std::to_string(s.N) + " ) is 0";
  }
  if (InResponse(at) && stop.number == kErrorOverflow) {
    std::string cause = "the response passed " + std::string(kSingleLimit) + AtTime(s);
    if (!beyond.empty()) cause += " (" + beyond + ")";
    return cause;
  }
  return what + " in the solve" + AtTime(s);
}
}  // namespace

std::string ErrorCause(const ErrorStopUnwind& stop, const ProgramState& s,
                       const std::string& beyond) {
  const int16_t at = stop.location;
  std::string cause;
  // Each range test needs the locations of its part to be numbered together; a location outside
  // all three ranges is worded by EntryCause.
  if (at >= kStorePageCountStart && at <= kStorePageCountReset) {
    cause = std::string(WhatFailed(stop.number)) + " while the table was shown";
  } else if (at >= kStoreAxisRow && at <= kStepAxisColumn) {
    cause = std::string(WhatFailed(stop.number)) + " while the plot was drawn";
  } else if (at >= kStoreKindCode && at <= kStoreMinTime) {
    cause = SolveCause(stop, s, beyond);
  } else {
    cause = EntryCause(stop, s);
  }
  return "error " + std::to_string(stop.number) + ": " + cause;
}

}  // namespace zorvant
