// The printf path of the decimal texts (where the C++ library has no floating-point to_chars)
// against std::to_chars, over the floats where the two could part: the powers of two (whose
// read-back interval is lopsided), the ends of the range, the denormals, the lengths where fixed
// and scientific forms tie, and a spread of random bit patterns.
#include "console/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zorvant {
namespace {

std::string ToCharsShortest(float value) {
  char text[32];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string ToCharsScientific(double value, int digits) {
  char text[64];
  return {
      text,
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits).ptr};
}

std::vector<float> EdgeFloats() {
  std::vector<float> values = {FLT_MIN, FLT_MAX, FLT_TRUE_MIN, FLT_EPSILON, 0.1F, 0.3F, 1e-4F,
                               1e-5F,   1e10F,   1e9F,         123456.7F,   100,  1,    0.03F};
  for (int exponent = -149; exponent <= 127; ++exponent) {
    const float power = std::ldexp(1.0F, exponent);
    values.insert(values.end(),
                  {power, std::nextafter(power, 0.0F), std::nextafter(power, INFINITY), 3 * power});
  }
  for (int k = 1; k <= 1 << 14; ++k) values.push_back(static_cast<float>(k) / 64);
  return values;
}

TEST(DecimalText, ShortestReadsBackToTheSameSingleWithNoDigitToSpare) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.5F, "0.5"},
      {0.1F, "0.1"},  // not 0.100000001, the digits of the exact value
      {0.05F, "0.05"},
      {1.0F / 3.0F, "0.33333334"},
      {100.0F, "100"},
      {16777216.0F, "16777216"},
      {-1.375F, "-1.375"},
      {0.0F, "0"},
      {-0.0F, "-0"},
      {FLT_MAX, "3.4028235e+38"},
      {FLT_MIN, "1.1754944e-38"},
      {FLT_TRUE_MIN, "1e-45"},  // subnormal
      {9.969999F, "9.969999"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.text;
}

TEST(DecimalText, ShortestMatchesToChars) {
  std::vector<float> values = EdgeFloats();
  std::mt19937 random(20261220);
  for (int i = 0; i < 200000; ++i) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (std::isfinite(value)) values.push_back(value);
  }
  int differing = 0;
  for (const float value : values) {
    for (const float signed_value : {value, -value}) {
      const std::string expected = ToCharsShortest(signed_value);
      if (printf_path::ShortestDecimal(signed_value) != expected && ++differing <= 5) {
        ADD_FAILURE() << std::bit_cast<uint32_t>(signed_value) << ": to_chars " << expected
                      << ", printf path " << printf_path::ShortestDecimal(signed_value);
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(printf_path::ShortestDecimal(0.0F), "0");
  EXPECT_EQ(printf_path::ShortestDecimal(-0.0F), "-0");
}

TEST(DecimalText, SixteenDigitsMatchToChars) {
  std::vector<float> values = EdgeFloats();
  std::mt19937 random(17);
  for (int i = 0; i < 100000; ++i) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (std::isfinite(value) && value > 0) values.push_back(value);
  }
  int differing = 0;
  for (const float value : values) {
    const std::string expected = ToCharsScientific(value, 15);
    if (printf_path::ScientificDecimal(value, 15) != expected && ++differing <= 5) {
      ADD_FAILURE() << expected << " vs " << printf_path::ScientificDecimal(value, 15);
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace zorvant
