// The number and text readers on any answer line of up to 255 bytes. They never read past the
// line, never move the read position back or past the end, give a finite number (0 when the part it
// read holds no digit), and a text that lies in the part of the line they passed over. Storing the
// number into a single or into the order records overflow (error 6) exactly when it is too large
// for the format, and nothing else.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/answer_parse.h"
#include "fuzz_check.h"
#include "state/fault.h"

namespace zorvant::fuzz {
namespace {

constexpr std::size_t kAnswerLimit = 255;  // the line editor keeps at most so many codes

// Up to 18 mantissa digits times 10^306: any larger magnitude was not read by the rules.
constexpr long double kLargestReadable = 1e325L;
// 2^128 - 2^103: from here on a value rounds to infinity in single precision.
constexpr long double kSingleOverflow = 0x1.ffffffp127L;

enum class Item { kNumber, kText };

// The rules are judged in long double, which holds every extended value exactly here.
void CheckStores(Extended value) {
  const auto wide = static_cast<long double>(value);
  FaultRecord single_fault;
  const float single = StoreSingle(single_fault, value);
  const bool too_large = std::fabs(wide) >= kSingleOverflow;
  ZORVANT_FUZZ_CHECK(single_fault.PendingFault == 0 || single_fault.PendingFault == kErrorOverflow,
                     "storing a typed number into a single records only error 6");
  ZORVANT_FUZZ_CHECK((single_fault.PendingFault == kErrorOverflow) == too_large,
                     "a single overflows exactly from 2^128 - 2^103 up");
  ZORVANT_FUZZ_CHECK(single_fault.PendingFault != 0 || std::isfinite(single),
                     "a single stored without a fault is finite");

  FaultRecord order_fault;
  const int16_t order = StoreInteger(order_fault, value);
  const long double rounded = std::nearbyint(wide);
  const bool in_range = rounded >= -32768.0L && rounded <= 32767.0L;
  ZORVANT_FUZZ_CHECK(order_fault.PendingFault == 0 || order_fault.PendingFault == kErrorOverflow,
                     "storing a typed number into the order records only error 6");
  ZORVANT_FUZZ_CHECK((order_fault.PendingFault == 0) == in_range,
                     "the order overflows exactly when the rounded value is outside -32768..32767");
  ZORVANT_FUZZ_CHECK(!in_range || order == rounded,
                     "the order is the value rounded to nearest, ties to even");
}

// A decimal digit, or a hexadecimal one after &H.
bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  });
}

// Takes one item and checks what it did to the line.
void TakeAndCheck(AnswerLine& line, Item item, const std::string& typed) {
  const std::size_t before = line.position;
  Extended number = 0;
  std::string text;
  if (item == Item::kNumber) {
    number = TakeNumber(line);
  } else {
    text = TakeText(line);
  }
  ZORVANT_FUZZ_CHECK(line.text == typed, "taking an item leaves the line as typed");
  ZORVANT_FUZZ_CHECK(line.position >= before, "the read position never moves back");
  ZORVANT_FUZZ_CHECK(line.position <= line.text.size(), "the read position stays within the line");
  const std::string_view passed = std::string_view(typed).substr(before, line.position - before);

  if (item == Item::kNumber) {
    const auto wide = static_cast<long double>(number);
    ZORVANT_FUZZ_CHECK(std::isfinite(wide), "a typed number is 0 or finite");
    ZORVANT_FUZZ_CHECK(std::fabs(wide) < kLargestReadable,
                       "a typed number is at most 18 digits times 10^306");
    ZORVANT_FUZZ_CHECK(number == 0 || HasDigit(passed), "a number without a digit is 0");
    CheckStores(number);
  } else {
    ZORVANT_FUZZ_CHECK(passed.find(text) != std::string_view::npos,
                       "a text comes from the part of the line the read position passed over");
  }
}

// Takes items in the given pattern until the line is used up or an item takes nothing.
void TakeItems(const std::string& typed, Item first, bool alternate) {
  AnswerLine line{typed, 0};
  Item item = first;
  for (std::size_t taken = 0; taken <= typed.size(); ++taken) {
    const std::size_t before = line.position;
    TakeAndCheck(line, item, typed);
    if (line.position == before || line.position == typed.size()) return;
    if (alternate) item = item == Item::kNumber ? Item::kText : Item::kNumber;
  }
  ZORVANT_FUZZ_CHECK(false, "every item that takes something moves the read position");
}

}  // namespace
}  // namespace zorvant::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using zorvant::fuzz::Item;
  // A line longer than 15 bytes gets a heap block of exactly its length plus the terminator, so
  // AddressSanitizer sees a read past it; the position checks cover the shorter ones.
  const std::string typed(reinterpret_cast<const char*>(data),
                          std::min(size, zorvant::fuzz::kAnswerLimit));
  zorvant::fuzz::TakeItems(typed, Item::kNumber, false);
  zorvant::fuzz::TakeItems(typed, Item::kText, false);
  zorvant::fuzz::TakeItems(typed, Item::kNumber, true);
  zorvant::fuzz::TakeItems(typed, Item::kText, true);
  return 0;
}
