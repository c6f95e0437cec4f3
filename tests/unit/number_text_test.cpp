#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace zorvant {
namespace {

struct RealCase {
  float value;
  const char* text;
};

// Every expected text was worked out from the exact decimal value of the single.
TEST(NumberText, RealsShowTheDigitsOfTheirExactValue) {
  const RealCase cases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {3.0f, " 3 "},
      {-42.0f, "-42 "},
      {100.0f, " 100 "},
      {10000000.0f, " 10000000 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {1.5f, " 1.5 "},
      {0.1f, " .1000000014901161 "},
      {-0.1f, "-.1000000014901161 "},
      {0.3f, " .300000011920929 "},
      {1.0f / 3.0f, " .3333333432674408 "},
      {123456.7f, " 123456.703125 "},
      {0.0625f, " 6.25E-002 "},
      {0.05f, " 5.000000074505806E-002 "},
      {0.001f, " 1.000000047497451E-003 "},
      {-1E-10f, "-1.000000013351432E-010 "},
      {1E16f, " 1.000000027256422E+016 "},
      {3E38f, " 3.000000005497756E+038 "},
      // Whole numbers below 10^16 keep every digit.
      {16777216.0f, " 16777216 "},
      {9999999198822400.0f, " 9999999198822400 "},  // the largest single below 10^16
      {8388607.5f, " 8388607.5 "},
      // Just below 0.1 the exponent form takes over.
      {0x1.999996p-4f, " 9.999998658895493E-002 "},
      {0x1p-10f, " 9.765625E-004 "},
      {1E20f, " 1.000000020040877E+020 "},
      {std::numeric_limits<float>::max(), " 3.402823466385289E+038 "},
      {std::numeric_limits<float>::min(), " 1.175494350822288E-038 "},
      {std::numeric_limits<float>::denorm_min(), " 1.401298464324817E-045 "},
      // One x87 multiplication by 10^18 puts the 16th digit one unit off for these.
      {0x1.002cd2p-8f, " 3.908921498805285E-003 "},
      {0x1.00532ep-8f, " 3.911207895725965E-003 "},
      // Exact values with 17 significant digits ending in 5: ties go to the even digit.
      {525 * 0x1p-19f, " 1.001358032226562E-003 "},
      {527 * 0x1p-19f, " 1.005172729492188E-003 "},
      {13109 * 0x1p-17f, " .1000137329101562 "},
      {13111 * 0x1p-17f, " .1000289916992188 "},
      {65537 * 0x1p-16f, " 1.000015258789062 "},
      {-65539 * 0x1p-16f, "-1.000045776367188 "},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberText, IntegersShowAllTheirDigits) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, " 0 "},
      {7, " 7 "},
      {-1, "-1 "},
      {32767, " 32767 "},
      {-32768, "-32768 "},
      {1234, " 1234 "},
      {std::numeric_limits<int32_t>::max(), " 2147483647 "},
      {std::numeric_limits<int32_t>::min(), "-2147483648 "},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(NumberText(value), text) << "value " << value;
  }
}

}  // namespace
}  // namespace zorvant
