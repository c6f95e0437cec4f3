// A formula's numbers, correctly rounded to the extended format: held to tests/data's
// decimal_numbers.txt, whose values an exact reckoning of its own gives
// (tests/data/decimal_numbers.py): short and long texts, the range's edges, denormals and the
// ties halfway between neighbours with the texts just either side of them.
#include "formula/decimal_number.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "built_program.h"
#include "case_name.h"
#include "extended_bits.h"
#include "formula/big_natural.h"

namespace zorvant {
namespace {

using testing::Bits;
using testing::BitsOf;
using testing::PrintTo;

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

// A text whose last character ends a readable page, the page after it unreadable: a read past
// the text's end faults at once, in every build.
class TextAtPageEnd {
 public:
  explicit TextAtPageEnd(std::string_view text)
      : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    void* pages =
        mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) return;
    base_ = static_cast<char*>(pages);
    mprotect(base_ + page_, page_, PROT_NONE);
    std::memcpy(base_ + page_ - text.size(), text.data(), text.size());
    view_ = {base_ + page_ - text.size(), text.size()};
  }
  ~TextAtPageEnd() {
    if (base_ != nullptr) munmap(base_, 2 * page_);
  }
  TextAtPageEnd(const TextAtPageEnd&) = delete;
  TextAtPageEnd& operator=(const TextAtPageEnd&) = delete;
  std::string_view view() const { return view_; }

 private:
  std::size_t page_;
  char* base_ = nullptr;
  std::string_view view_;
};

// A number is read from its own characters only: the formula's text goes on after it.
TEST(DecimalNumber, ReadsNothingPastItsText) {
  struct Case {
    const char* text;
    Extended value;
  };
  for (const Case& c : {Case{"12", 12}, Case{"7.", 7}, Case{".25", 0.25}, Case{"2e3", 2000},
                        Case{"5E-1", 0.5}, Case{"0", 0}}) {
    const TextAtPageEnd text(c.text);
    ASSERT_EQ(text.view(), c.text);
    const std::optional<Extended> value = DecimalNumber(text.view());
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(BitsOf(*value), BitsOf(c.value)) << c.text;
  }
}

// The long division under the reading of a fraction, on its own: quotients of one limb, of
// several and of none, against Python's integers.
struct DivisionCase {
  const char* name;
  std::function<BigNatural()> numerator;
  std::function<BigNatural()> denominator;
  uint64_t low;   // bits 0 to 63 of the quotient
  uint64_t high;  // bits 64 to 127
  int bits;
  bool inexact;
};

BigNatural ShiftedLeft(BigNatural n, int bits) {
  n.ShiftLeft(bits);
  return n;
}
BigNatural TenTo(int exponent) {
  BigNatural n(1);
  n.MultiplyByPowerOfTen(exponent);
  return n;
}

const DivisionCase kDivisionCases[] = {
    {"OneLimb", [] { return BigNatural(100); }, [] { return BigNatural(7); }, 14, 0, 4, true},
    {"None", [] { return BigNatural(6); }, [] { return BigNatural(7); }, 0, 0, 0, true},
    {"ThreeLimbs", [] { return ShiftedLeft(BigNatural(1), 100); }, [] { return BigNatural(3); },
     0x5555555555555555, 0x555555555, 99, true},
    {"ByTwoLimbs", [] { return TenTo(30); },
     [] {
       BigNatural d(12345);
       d.MultiplyAdd(1'000'000, 678901);  // 12345678901
       return d;
     },
     0x6419CF820E289A7C, 0x4, 67, true},
    {"ExactAtALimbsFirstBit", [] { return ShiftedLeft(BigNatural(5), 64); },
     [] { return BigNatural(5); }, 0, 1, 65, false},
};

class BigNaturalDivision : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(BigNaturalDivision, MatchesTheIntegerQuotient) {
  const DivisionCase& c = GetParam();
  const Quotient q = Divide(c.numerator(), c.denominator());
  EXPECT_EQ(q.value.BitsFrom(0), c.low);
  EXPECT_EQ(q.value.BitsFrom(64), c.high);
  EXPECT_EQ(q.value.BitLength(), c.bits);
  EXPECT_EQ(q.inexact, c.inexact);
}

INSTANTIATE_TEST_SUITE_P(Cases, BigNaturalDivision, ::testing::ValuesIn(kDivisionCases),
                         testing::CaseName());

}  // namespace
}  // namespace zorvant
