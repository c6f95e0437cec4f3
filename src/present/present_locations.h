// Where the presentation can stop: each store, comparison, conversion and cursor placement its
// own location, the number the error row shows after "pgm-ctr:". Every number is written out:
// one moved changes what a user sees.
#pragma once

#include <cstdint>

namespace zorvant {

// The table's.
enum TableLocation : int16_t {
  kStorePageCountStart = 300,
  kStoreRowTime = 301,
  kStorePageCountStep = 302,
  kComparePageCountPause = 303,
  kComparePageCountReset = 304,
  kStorePageCountReset = 305,
};

// The plot's.
enum PlotLocation : int16_t {
  kStoreAxisRow = 320,
  kCompareAxisRowLimit = 321,
  kConvertAxisRow = 322,
  kPlaceAxisDot = 323,
  kPlaceValueTickInner = 324,
  kPlaceValueTickOuter = 325,
  kCompareValueTick = 326,
  kStoreAxisColumn = 327,
  kCompareAxisColumnLimit = 328,
  kConvertAxisColumn = 329,
  kPlaceTimeDot = 330,
  kPlaceTimeTickBelow = 331,
  kPlaceTimeTickAbove = 332,
  kCompareTimeTick = 333,
  kCompareScale = 334,
  kStoreScale = 335,
  kCompareZeroScale = 336,
  kStoreStarColumn = 337,
  kStoreStarRow = 338,
  kConvertStarColumn = 339,
  kConvertStarRow = 340,
  kPlaceStar = 341,
  kStepAxisRow = 342,
  kStepAxisColumn = 343,
};

}  // namespace zorvant
