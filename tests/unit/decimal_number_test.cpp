// A formula's numbers, correctly rounded to the extended format: held to tests/data's
// decimal_numbers.txt, whose values an exact reckoning of its own gives
// (tests/data/decimal_numbers.py): short and long texts, the range's edges, denormals and the
// ties halfway between neighbours with the texts just either side of them.
#include "formula/decimal_number.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "built_program.h"
#include "extended_bits.h"

namespace zorvant {
namespace {

using testing::Bits;
using testing::BitsOf;

TEST(DecimalNumber, RoundsLikeTheExactReckoning) {
  std::ifstream data(std::string(testing::kTestData) + "/decimal_numbers.txt");
  ASSERT_TRUE(data.is_open());
  int count = 0;
  for (std::string line; std::getline(data, line); ++count) {
    const std::size_t tab = line.find('\t');
    const std::string text = line.substr(0, tab);
    const std::string expected = line.substr(tab + 1);
    const std::optional<Extended> value = DecimalNumber(text);
    const std::string shown = text.size() > 60 ? text.substr(0, 60) + "..." : text;
    if (expected == "too large") {
      EXPECT_FALSE(value.has_value()) << shown;
      continue;
    }
    ASSERT_TRUE(value.has_value()) << shown;
    Bits bits;
    unsigned sign_exponent = 0;
    unsigned long long significand = 0;
    ASSERT_EQ(std::sscanf(expected.c_str(), "%x:%llx", &sign_exponent, &significand), 2);
    bits.sign_exponent = static_cast<uint16_t>(sign_exponent);
    bits.significand = significand;
    EXPECT_EQ(BitsOf(*value), bits) << shown;
  }
  EXPECT_GT(count, 4000);
}

}  // namespace
}  // namespace zorvant
