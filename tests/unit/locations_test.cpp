// The locations an error row shows after "pgm-ctr:", each place's number as users see it
// today (error_stop.txt shows 213, the solver's tests 205 and 206): a place renumbered, or two
// places given one number, changes what the screen says about where a run stopped.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "dialogue/dialogue_locations.h"
#include "present/present_locations.h"
#include "solver/solve_locations.h"

namespace zorvant {
namespace {

// Holds the location constants of three layers against a table that spells out each one's name,
// its displayed number and the start of its layer's hundred. One loop walks the table: the
// constant must equal the written number, lie in its layer's hundred and be absent from a set that
// all the rows share. Changing a constant therefore means changing its row here as well, and a new
// place is checked once it has a row. Row order carries no meaning: kPlaceNewRunQuestion, 101,
// follows kStoreTimeStep, 125.
TEST(Locations, EachPlaceKeepsItsNumberInItsLayersRange) {
  const struct {
    const char* name;
    // Read from the layer's header, while `shown` is a literal; if both came from the constant,
    // the comparison would hold whatever the number.
    int16_t location;
    int shown;  // the number the error row shows
    int range;  // the first of its layer's hundred: dialogue, solver, presentation
  } places[] = {
      {"kStoreKind", kStoreKind, 110, 100},
      {"kStoreSlope", kStoreSlope, 111, 100},
      {"kStoreOrder", kStoreOrder, 112, 100},
      {"kAllocateXSize", kAllocateXSize, 113, 100},
      {"kAllocateXMemory", kAllocateXMemory, 114, 100},
      {"kAllocateXAgain", kAllocateXAgain, 115, 100},
      {"kAllocateASize", kAllocateASize, 116, 100},
      {"kAllocateAMemory", kAllocateAMemory, 117, 100},
      {"kAllocateAAgain", kAllocateAAgain, 118, 100},
      {"kAllocateBSize", kAllocateBSize, 119, 100},
      {"kAllocateBMemory", kAllocateBMemory, 120, 100},
      {"kAllocateBAgain", kAllocateBAgain, 121, 100},
      {"kStoreNumerator", kStoreNumerator, 122, 100},
      {"kStoreDenominator", kStoreDenominator, 123, 100},
      {"kStoreTimeLimit", kStoreTimeLimit, 124, 100},
      {"kStoreTimeStep", kStoreTimeStep, 125, 100},
      {"kPlaceNewRunQuestion", kPlaceNewRunQuestion, 101, 100},
      {"kStoreKindCode", kStoreKindCode, 201, 200},
      {"kStoreImpulse", kStoreImpulse, 202, 200},
      {"kStoreImpulseEnd", kStoreImpulseEnd, 203, 200},
      {"kStoreStep", kStoreStep, 204, 200},
      {"kStoreRamp", kStoreRamp, 205, 200},
      {"kStoreOther", kStoreOther, 206, 200},
      {"kStoreTime", kStoreTime, 210, 200},
      {"kClearSum", kClearSum, 211, 200},
      {"kStoreSum", kStoreSum, 212, 200},
      {"kStoreHighest", kStoreHighest, 213, 200},
      {"kStoreState", kStoreState, 214, 200},
      {"kStorePrevious", kStorePrevious, 215, 200},
      {"kStoreLastPrevious", kStoreLastPrevious, 216, 200},
      {"kClearSample", kClearSample, 217, 200},
      {"kStoreSample", kStoreSample, 218, 200},
      {"kCompareMax", kCompareMax, 219, 200},
      {"kStoreMax", kStoreMax, 220, 200},
      {"kStoreMaxTime", kStoreMaxTime, 221, 200},
      {"kCompareMin", kCompareMin, 222, 200},
      {"kStoreMin", kStoreMin, 223, 200},
      {"kStoreMinTime", kStoreMinTime, 224, 200},
      {"kStorePageCountStart", kStorePageCountStart, 300, 300},
      {"kStoreRowTime", kStoreRowTime, 301, 300},
      {"kStorePageCountStep", kStorePageCountStep, 302, 300},
      {"kComparePageCountPause", kComparePageCountPause, 303, 300},
      {"kComparePageCountReset", kComparePageCountReset, 304, 300},
      {"kStorePageCountReset", kStorePageCountReset, 305, 300},
      {"kStoreAxisRow", kStoreAxisRow, 320, 300},
      {"kCompareAxisRowLimit", kCompareAxisRowLimit, 321, 300},
      {"kConvertAxisRow", kConvertAxisRow, 322, 300},
      {"kPlaceAxisDot", kPlaceAxisDot, 323, 300},
      {"kPlaceValueTickInner", kPlaceValueTickInner, 324, 300},
      {"kPlaceValueTickOuter", kPlaceValueTickOuter, 325, 300},
      {"kCompareValueTick", kCompareValueTick, 326, 300},
      {"kStoreAxisColumn", kStoreAxisColumn, 327, 300},
      {"kCompareAxisColumnLimit", kCompareAxisColumnLimit, 328, 300},
      {"kConvertAxisColumn", kConvertAxisColumn, 329, 300},
      {"kPlaceTimeDot", kPlaceTimeDot, 330, 300},
      {"kPlaceTimeTickBelow", kPlaceTimeTickBelow, 331, 300},
      {"kPlaceTimeTickAbove", kPlaceTimeTickAbove, 332, 300},
      {"kCompareTimeTick", kCompareTimeTick, 333, 300},
      {"kCompareScale", kCompareScale, 334, 300},
      {"kStoreScale", kStoreScale, 335, 300},
      {"kCompareZeroScale", kCompareZeroScale, 336, 300},
      {"kStoreStarColumn", kStoreStarColumn, 337, 300},
      {"kStoreStarRow", kStoreStarRow, 338, 300},
      {"kConvertStarColumn", kConvertStarColumn, 339, 300},
      {"kConvertStarRow", kConvertStarRow, 340, 300},
      {"kPlaceStar", kPlaceStar, 341, 300},
      {"kStepAxisRow", kStepAxisRow, 342, 300},
      {"kStepAxisColumn", kStepAxisColumn, 343, 300},
  };
  // One set for all three layers, filled as the loop goes, so a number is compared with those of
  // every earlier row.
  std::set<int> numbers;
  for (const auto& place : places) {
    // Adds the constant's name to a failure below, which would otherwise show the numbers but not
    // the row they came from.
    SCOPED_TRACE(place.name);
    EXPECT_EQ(place.location, place.shown);
    // The constant is tested here, not the literal, so a row whose two numbers were both moved to
    // another hundred still fails. For kStoreMinTime the bounds are 200 <= 224 < 300.
    EXPECT_GE(place.location, place.range);
    // The bound is exclusive: 300 is already kStorePageCountStart's, so a solver place can go no
    // higher than 299.
    EXPECT_LT(place.location, place.range + 100);
    // `second` is false when the number was already in the set, so of two places sharing a number
    // the later row is reported. With kStoreMin changed to 222, kCompareMin's row would pass and
    // kStoreMin's would fail here.
    EXPECT_TRUE(numbers.insert(place.location).second) << "a number of another place";
  }
}

}  // namespace
}  // namespace zorvant
