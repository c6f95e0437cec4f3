// The input formula on any text: random bytes, and well-formed formulas generated from the
// bytes. Reading never crashes or hangs; a refusal names a column within the text (or says
// "empty"); a generated formula is always read; a value without a fault is finite; and where
// long double is the x87 format, the software type's build of the same layers (fuzz/
// formula_outcome.h) gives the same refusal, the same bits and the same faults.
//
// Input: byte 0 bit 0 clear: the rest is the formula's text; set: the rest drives a generator of
// well-formed formulas of at most 64 levels. Either way the formula is worked at T = 0, 1, -2.5,
// 0.1, 1E30, -1E-40 and at a single made of the first four bytes (0 for an infinity or a NaN).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "formula_outcome.h"
#include "fuzz_check.h"

#ifdef ZORVANT_FORMULA_TWIN
namespace zorvant_soft::fuzz {
FormulaOutcome OutcomeOf(std::string_view text, std::span<const float> times);
}  // namespace zorvant_soft::fuzz
#endif

namespace zorvant::fuzz {
namespace {

constexpr int kMaxLevels = 64;

class Generator {
 public:
  Generator(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::string Formula() {
    Sum(0);
    return text_;
  }

 private:
  bool More() const { return next_ < size_; }
  uint8_t Byte() { return More() ? data_[next_++] : 0; }

  void Blanks() {
    const uint8_t b = Byte();
    if ((b & 0x0F) == 0) text_ += (b & 0x10) != 0 ? "\t" : " ";
  }

  void Sum(int levels) {
    Product(levels);
    while (More() && Byte() % 3 == 0) {
      text_ += Byte() % 2 == 0 ? "+" : "-";
      Blanks();
      Product(levels);
    }
  }
  void Product(int levels) {
    Unary(levels);
    while (More() && Byte() % 3 == 0) {
      text_ += Byte() % 2 == 0 ? "*" : "/";
      Blanks();
      Unary(levels);
    }
  }
  void Unary(int levels) {
    if (levels < kMaxLevels && More() && Byte() % 5 == 0) {
      text_ += Byte() % 2 == 0 ? "-" : "+";
      Unary(levels + 1);
      return;
    }
    Atom(levels);
    if (levels < kMaxLevels && More() && Byte() % 6 == 0) {
      text_ += "^";
      Blanks();
      Unary(levels + 1);
    }
  }
  void Atom(int levels) {
    static constexpr std::array<std::string_view, 12> kOne = {
        "sin", "COS", "tan", "Atan", "exp", "log", "sqrt", "abs", "floor", "step", "Sin", "EXP"};
    const uint8_t choice = More() && levels < kMaxLevels ? Byte() % 8 : 0;
    switch (choice) {
      case 0:
        Number();
        break;
      case 1:
        text_ += Byte() % 2 == 0 ? "T" : "t";
        break;
      case 2:
        text_ += "PI";
        break;
      case 3:
      case 4:
        text_ += kOne[Byte() % kOne.size()];
        text_ += "(";
        Sum(levels + 1);
        text_ += ")";
        break;
      case 5:
        text_ += Byte() % 2 == 0 ? "min(" : "MAX(";
        Sum(levels + 1);
        text_ += ",";
        Blanks();
        Sum(levels + 1);
        text_ += ")";
        break;
      default:
        text_ += "(";
        Sum(levels + 1);
        text_ += ")";
        break;
    }
    Blanks();
  }
  // A number of every written form; its exponent stays within the extended range.
  void Number() {
    const uint8_t form = Byte();
    const std::string digits = std::to_string(Byte() * 257 + Byte());
    switch (form % 4) {
      case 0:
        text_ += digits;
        break;
      case 1:
        text_ += digits + ".";
        break;
      case 2:
        text_ += "." + digits;
        break;
      default:
        text_ += digits.substr(0, 1) + "." + digits.substr(1);
        break;
    }
    if ((form & 0x04) != 0) {
      text_ += (form & 0x08) != 0 ? "e" : "E";
      text_ += (form & 0x10) != 0 ? "-" : ((form & 0x20) != 0 ? "+" : "");
      text_ += std::to_string(Byte() % 40 + ((form & 0x40) != 0 ? 4888 : 0));
    }
  }

  const uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
  std::string text_;
};

// "empty", or "... at column C" with C from 1 to one past the last character.
bool NamesAColumnWithin(const std::string& reason, std::size_t size) {
  if (reason == "empty") return true;
  const std::size_t at = reason.rfind(" at column ");
  if (at == std::string::npos) return false;
  const std::string number = reason.substr(at + 11);
  if (number.empty() || number.size() > 7) return false;
  std::size_t column = 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return false;
    column = column * 10 + static_cast<std::size_t>(c - '0');
  }
  return column >= 1 && column <= size + 1;
}

}  // namespace
}  // namespace zorvant::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zorvant::fuzz;
  if (size == 0) return 0;
  const bool generated = (data[0] & 1U) != 0;
  const std::string text = generated
                               ? Generator(data + 1, size - 1).Formula()
                               : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  // A step's time is a stored single, never an infinity or a NaN (its store stops the run first).
  float own = 0;
  std::memcpy(&own, data, std::min(size, sizeof own));
  if (!std::isfinite(own)) own = 0;
  const std::array<float, 7> times = {0, 1, -2.5F, 0.1F, 1e30F, -1e-40F, own};

  const FormulaOutcome outcome = OutcomeOf(text, times);
  ZORVANT_FUZZ_CHECK(NamesAColumnWithin(outcome.refusal, text.size()) || outcome.refusal.empty(),
                     "a refusal names a column within the formula");
  if (generated) {
    ZORVANT_FUZZ_CHECK(outcome.refusal.empty(), "a well-formed formula is read");
  }
  for (const FormulaPoint& point : outcome.points) {
    // No NaN and no infinity: 0x7FFF is their exponent.
    ZORVANT_FUZZ_CHECK((point.sign_exponent & 0x7FFF) != 0x7FFF, "a value is finite");
    ZORVANT_FUZZ_CHECK(
        point.fault == 0 || point.fault == 5 || point.fault == 6 || point.fault == 11,
        "a fault is error 5, 6 or 11");
    ZORVANT_FUZZ_CHECK(point.fault == 0 || (point.sign_exponent == 0 && point.significand == 0),
                       "a faulted value is 0");
  }
#ifdef ZORVANT_FORMULA_TWIN
  ZORVANT_FUZZ_CHECK(zorvant_soft::fuzz::OutcomeOf(text, times) == outcome,
                     "the software type reads and works the formula with the same outcome");
#endif
  return 0;
}
