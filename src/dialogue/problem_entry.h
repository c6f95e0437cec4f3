// Asking for the problem (once) and for the settings of every run.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "state/program_state.h"

namespace zorvant {

// The input kind, the ramp slope (only for a kind of exactly 3), the order, the arrays X, A, B,
// and the coefficients, highest power first.
void EnterProblem(Console& console, ProgramState& s);
// The time limit and the fast or accurate choice; sets NSTEPS and DT.
void EnterRunSettings(Console& console, ProgramState& s);

// The names a note gives the entry's answers (the words of their questions), and the coefficient
// J of the array labelled "A(" or "B(" as its line shows it: "B( 1 )".
inline constexpr std::string_view kKindName = "INPUT KIND";
inline constexpr std::string_view kSlopeName = "M";
inline constexpr std::string_view kOrderName = "ORDER OF DENOMINATOR";
inline constexpr std::string_view kTimeLimitName = "MAXIMUM TIME LIMIT";
std::string CoefficientName(std::string_view label, const ProgramState& s);

inline constexpr long kArrayByteLimit = 65535;  // the most bytes an array may take
inline constexpr long kElementBytes = 4;
// X holds two rows of N + 1 reals: the largest order whose X fits the byte limit.
inline constexpr long kLargestOrder = kArrayByteLimit / (2 * kElementBytes) - 1;

// The places that can stop one allocation, each with its own location number.
struct AllocationPlaces {
  int16_t size;    // more than 65,535 bytes, or no element at all
  int16_t memory;  // not enough free memory
  int16_t again;   // the array exists already
};
// Allocates one zero-filled array of `elements` 4-byte reals (error 7 over 65,535 bytes or
// without memory, error 10 when it already exists).
void AllocateArray(Console& console, std::vector<float>& array, long elements,
                   AllocationPlaces places);

}  // namespace zorvant
