#include "console/answer_parse.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "state/fault.h"

namespace zorvant {
namespace {

constexpr const char* kUnchecked = nullptr;  // where the read position stands is not fixed

std::string Rest(const AnswerLine& line) {
  return line.text.substr(line.position);
}

struct NumberCase {
  std::string answer;
  Extended value;
  const char* rest;  // the line left at the read position afterwards
};

TEST(TakeNumber, GivesTheValueAndMovesTheReadPosition) {
  const NumberCase cases[] = {
      {"42", 42, ""},
      {"  42  ", 42, ""},
      {"\t\n 42", 42, ""},
      {"+7", 7, ""},
      {"-7", -7, ""},
      {".5", 0.5, ""},
      {"+.5", 0.5, ""},
      {"5.", 5, ""},
      {"1.E2", 100, ""},
      {"1.5E3", 1500, ""},
      {"1.5e3", 1500, ""},
      {"1.5D3", 1500, ""},
      {"1.5d+3", 1500, ""},
      {"-.5E1", -5, ""},
      {"1E-2", Extended(1) / 100, ""},  // rounded once
      {"1E0000000000000000000003", 1000, ""},
      {"-0", 0, ""},
      // The number ends at the first character that does not fit.
      {"12abc", 12, "abc"},
      {"1.5.3", 1.5, ".3"},
      {"1 5", 1, "5"},
      {"12 E3", 12, "E3"},
      {"4 FOR OTHER", 4, "FOR OTHER"},
      // One comma is passed over, with the blanks, tabs and line feeds around it.
      {"1,5", 1, "5"},
      {"1 ,\t\n 5", 1, "5"},
      {"1,,5", 1, ",5"},
      // No mantissa digit.
      {"", 0, ""},
      {"   ", 0, ""},
      {"abc", 0, kUnchecked},
      {"+", 0, kUnchecked},
      {"-", 0, kUnchecked},
      {".", 0, kUnchecked},
      {".E5", 0, kUnchecked},
      {"- 5", 0, kUnchecked},
      // At most 18 mantissa digits, leading zeros and digits after the point counted.
      {"123456789012345678", 123456789012345678, ""},
      {"999999999999999999", 999999999999999999, ""},
      {"1234567890123456789", 0, kUnchecked},
      {"0.00000000000000001", Extended(1E-17L), ""},
      {".000000000000000001", Extended(1E-18L), ""},
      {"0.000000000000000001", 0, kUnchecked},
      {"0.0000000000000000001", 0, kUnchecked},
      // The exact mantissa scaled by an exact power of ten, rounded once.
      {"3.14159265358979323", Extended(3.14159265358979323L), ""},
      {"123456789012345678E-18", Extended(0.123456789012345678L), ""},
      {"0.003", Extended(0.003L), ""},  // 3 * (1 / 1000) would be one unit off
      {"12345678.9", Extended(12345678.9L), ""},
      {"7E-7", Extended(7E-7L), ""},
      {"1E27", Extended(1E27L), ""},
      {"1E-27", Extended(1E-27L), ""},
      {"987654321E-25", Extended(987654321E-25L), ""},
      // An exponent letter needs a digit after its optional sign.
      {"1E", 0, kUnchecked},
      {"1E+", 0, kUnchecked},
      {"2EX", 0, kUnchecked},
      {"5DEG", 0, kUnchecked},
      // p outside -306..306.
      {"1E307", 0, kUnchecked},
      {"1E-307", 0, kUnchecked},
      {"123E-308", 0, kUnchecked},
      {"1E400", 0, kUnchecked},
      // Radix numbers: a 16-bit pattern read as signed.
      {"&HFF", 255, ""},
      {"&hff", 255, ""},
      {"&HA", 10, ""},  // the first letter digit, in either case
      {"&ha", 10, ""},
      {"&HBCDE", -17186, ""},
      {"&hbcde", -17186, ""},
      {"&HFG", 15, "G"},  // G is no digit
      {"&H7FFF", 32767, ""},
      {"&HFFFF", -1, ""},
      {"&H8000", -32768, ""},
      {"&17", 15, ""},
      {"&O17", 15, ""},
      {"&q17", 15, ""},
      {"&177777", -1, ""},
      {"&B101", 5, ""},
      {"&B102", 2, "2"},
      {"&H10.5", 16, ".5"},
      {"  &HFFFF , 7", -1, "7"},
      {"&", 0, kUnchecked},
      {"&H", 0, kUnchecked},
      {"&8", 0, kUnchecked},
      {"&H10000", 0, kUnchecked},
      {"&200000", 0, kUnchecked},
      // Too large but not a multiple of 65536: 0, not the low 16 bits.
      {"&H10001", 0, kUnchecked},
      {"&1000001", 0, kUnchecked},
      {"-&H10", 0, kUnchecked},
  };
  for (const NumberCase& c : cases) {
    AnswerLine line{c.answer};
    EXPECT_EQ(TakeNumber(line), c.value) << "answer \"" << c.answer << "\"";
    if (c.rest != kUnchecked) {
      EXPECT_EQ(Rest(line), c.rest) << "answer \"" << c.answer << "\"";
    }
  }
}

struct ReadingCase {
  std::string answer;
  NumberReading reading;
  std::size_t start;
  std::size_t end;  // the reader's characters are answer[start, end)
};

// Every rule by which an answer reads 0, with one answer just inside each rule's edge.
TEST(TakeNumberTold, SaysWhichRuleMadeItZeroAndWhereTheNumberEnds) {
  const ReadingCase cases[] = {
      {"42", NumberReading::kAsWritten, 0, 2},
      {"  -4.5e+1 ,7", NumberReading::kAsWritten, 2, 9},
      {"0", NumberReading::kAsWritten, 0, 1},
      {"1,5", NumberReading::kAsWritten, 0, 1},
      {"0.4x", NumberReading::kAsWritten, 0, 3},
      {"&HFFFF", NumberReading::kAsWritten, 0, 6},
      {"", NumberReading::kNoDigit, 0, 0},
      {"-", NumberReading::kNoDigit, 0, 1},
      {".", NumberReading::kNoDigit, 0, 1},
      {"x", NumberReading::kNoDigit, 0, 0},
      {"&H", NumberReading::kNoDigit, 0, 2},
      {"-&H10", NumberReading::kNoDigit, 0, 1},
      {"123456789012345678", NumberReading::kAsWritten, 0, 18},
      {"1234567890123456789", NumberReading::kTooManyDigits, 0, 19},
      {"0.400000000000000000", NumberReading::kTooManyDigits, 0, 20},
      {"0.40000000000000000", NumberReading::kAsWritten, 0, 19},
      {"5e", NumberReading::kExponentWithoutDigits, 0, 2},
      {"5e-", NumberReading::kExponentWithoutDigits, 0, 3},
      {"1e306", NumberReading::kAsWritten, 0, 5},
      {"1e307", NumberReading::kPowerOutOfRange, 0, 5},
      {"0.1e307", NumberReading::kAsWritten, 0, 7},
      {"1e-306", NumberReading::kAsWritten, 0, 6},
      {"0.1e-306", NumberReading::kPowerOutOfRange, 0, 8},
      {"&H10000", NumberReading::kRadixTooLarge, 0, 7},
      {"&177777", NumberReading::kAsWritten, 0, 7},
      {"&200000", NumberReading::kRadixTooLarge, 0, 7},
  };
  for (const ReadingCase& c : cases) {
    AnswerLine line{c.answer};
    const TakenNumber taken = TakeNumberTold(line);
    EXPECT_EQ(taken.reading, c.reading) << "answer \"" << c.answer << "\"";
    EXPECT_EQ(taken.start, c.start) << "answer \"" << c.answer << "\"";
    EXPECT_EQ(taken.end, c.end) << "answer \"" << c.answer << "\"";
    if (c.reading != NumberReading::kAsWritten) {
      EXPECT_EQ(taken.value, 0) << "answer \"" << c.answer << "\"";
    }
  }
}

TEST(TakeNumber, NegativeZeroKeepsItsSign) {
  AnswerLine line{"-0"};
  EXPECT_TRUE(std::signbit(static_cast<float>(TakeNumber(line))));
}

// Beyond 10^27 the power of ten is itself rounded; its error stays far below 10^-17.
TEST(TakeNumber, LargePowersOfTenAreCloseToExact) {
  // The nearest values in the widest type at hand, converted: far closer than the tolerance.
  const std::pair<const char*, long double> cases[] = {
      {"1E306", 1E306L},         {"0.1E307", 1E306L},  // p = 306 is still taken
      {"1E-306", 1E-306L},       {"1E30", 1E30L},
      {"-1E-30", -1E-30L},       {"123456789012345678E100", 123456789012345678E100L},
      {"7.25E-200", 7.25E-200L}, {"1E28", 1E28L},
  };
  const Extended tolerance(1E-17L);
  for (const auto& [answer, nearest] : cases) {
    AnswerLine line{answer};
    const Extended value = TakeNumber(line);
    const Extended exact(nearest);
    EXPECT_TRUE(Abs(value - exact) <= tolerance * Abs(exact)) << "answer \"" << answer << "\"";
  }
}

TEST(TakeNumber, SeveralNumbersFromOneLine) {
  AnswerLine line{" 1, 2.5 -3,,&H10"};
  EXPECT_EQ(TakeNumber(line), 1);
  EXPECT_EQ(TakeNumber(line), 2.5);
  EXPECT_EQ(TakeNumber(line), -3);
  EXPECT_EQ(TakeNumber(line), 0);  // the empty item between the commas
  EXPECT_EQ(TakeNumber(line), 16);
  EXPECT_EQ(TakeNumber(line), 0);  // nothing left
}

struct SingleStoreCase {
  const char* answer;
  float stored;
  int16_t fault;
};

TEST(TakeNumber, RoundsIntoASingleOrRecordsTheFault) {
  const float largest = std::numeric_limits<float>::max();
  const SingleStoreCase cases[] = {
      {"1E-2", 0.01f, 0},
      {"0.1", 0.1f, 0},
      {"1E30", 1E30f, 0},
      {"1E-30", 1E-30f, 0},
      {"3.4028235E38", largest, 0},  // below 2^128 - 2^103: rounds down to the largest single
      {"3.4028236E38", 0, kErrorOverflow},
      {"1E39", 0, kErrorOverflow},
      {"1E306", 0, kErrorOverflow},  // accepted by the reader, too large for the store
      {"1E307", 0, 0},               // the reader gives 0
      {"1E-45", std::numeric_limits<float>::denorm_min(), 0},
      {"1E-50", 0, 0},  // underflow is silent
      // Rounded to 64 bits, then to single: read straight to single each would end one unit
      // higher (the division) or lower (the multiplication).
      {".322058752179145813", std::bit_cast<float>(0x3ea4e4e2U), 0},
      {"104739085229529230E8", std::bit_cast<float>(0x690a9efcU), 0},
  };
  for (const SingleStoreCase& c : cases) {
    AnswerLine line{c.answer};
    FaultRecord fault;
    const float stored = StoreSingle(fault, TakeNumber(line));
    EXPECT_EQ(fault.PendingFault, c.fault) << "answer \"" << c.answer << "\"";
    if (c.fault == 0) {
      EXPECT_EQ(stored, c.stored) << "answer \"" << c.answer << "\"";
    }
  }
}

struct OrderCase {
  const char* answer;
  int16_t order;
  int16_t fault;
};

// The order is rounded straight from the extended value, never through single precision.
TEST(TakeNumber, RoundsIntoTheOrderFromTheExtendedValue) {
  const OrderCase cases[] = {
      {"2.5", 2, 0},
      {"3.5", 4, 0},
      {"-2.5", -2, 0},
      {"2.5000001", 3, 0},   // would be 2.5 as a single
      {"2.50000001", 3, 0},  // likewise
      {"-0.4", 0, 0},
      {"32767.4", 32767, 0},
      {"-32768.5", -32768, 0},  // the tie goes to the even -32768
      {"&H8000", -32768, 0},
      {"32767.5", 0, kErrorOverflow},  // rounds to the even 32768
      {"40000", 0, kErrorOverflow},
      {"-32769", 0, kErrorOverflow},
      {"1E306", 0, kErrorOverflow},
  };
  for (const OrderCase& c : cases) {
    AnswerLine line{c.answer};
    FaultRecord fault;
    const int16_t order = StoreInteger(fault, TakeNumber(line));
    EXPECT_EQ(fault.PendingFault, c.fault) << "answer \"" << c.answer << "\"";
    if (c.fault == 0) {
      EXPECT_EQ(order, c.order) << "answer \"" << c.answer << "\"";
    }
  }
}

TEST(FaultStore, OnlyTheFirstFaultIsKept) {
  FaultRecord fault;
  StoreInteger(fault, 40000);
  CheckedDivide(fault, 1, 0);
  EXPECT_EQ(fault.PendingFault, kErrorOverflow);
}

struct TextCase {
  std::string answer;
  std::string item;
  std::string rest;
};

TEST(TakeText, GivesTheItemAndMovesTheReadPosition) {
  const TextCase cases[] = {
      {"Y", "Y", ""},
      {"y", "y", ""},
      {"  Y", "Y", ""},
      {"\t\nY", "Y", ""},
      {"Y ", "Y ", ""},
      {"Y,N", "Y", "N"},
      {"Y , N", "Y ", " N"},
      {"Y,,N", "Y", ",N"},
      {",N", "", "N"},
      {"", "", ""},
      {"   ", "", ""},
      {"\"Y\"", "Y", ""},
      {"\" Y \"", " Y ", ""},
      {"\"YES", "YES", ""},
      {"\"A,B\"  , C", "A,B", " C"},
      {"\"A\"B", "A", "B"},
      {"\"\"", "", ""},
      {"A\"B\"", "A\"B\"", ""},  // a quotation mark further on is an ordinary character
      {std::string("Y\0", 2), std::string("Y\0", 2), ""},
  };
  for (const TextCase& c : cases) {
    AnswerLine line{c.answer};
    EXPECT_EQ(TakeText(line), c.item) << "answer \"" << c.answer << "\"";
    EXPECT_EQ(Rest(line), c.rest) << "answer \"" << c.answer << "\"";
  }
}

TEST(TakeText, SharesALineWithTakeNumber) {
  AnswerLine line{"\"A, B\", 5 ,Y ,"};
  EXPECT_EQ(TakeText(line), "A, B");
  EXPECT_EQ(TakeNumber(line), 5);
  EXPECT_EQ(TakeText(line), "Y ");
  EXPECT_EQ(TakeText(line), "");
}

TEST(StringsEqual, ComparesExactCodesAndLength) {
  EXPECT_TRUE(StringsEqual("Y", "Y"));
  EXPECT_TRUE(StringsEqual("", ""));
  EXPECT_FALSE(StringsEqual("y", "Y"));
  EXPECT_FALSE(StringsEqual("Y ", "Y"));
  EXPECT_FALSE(StringsEqual(" ", ""));
  EXPECT_FALSE(StringsEqual(std::string_view("Y\0", 2), "Y"));
}

}  // namespace
}  // namespace zorvant
