// Decimal texts of floating-point values, as std::to_chars writes them. Where the C++ library
// has no floating-point to_chars (the WebAssembly toolchain's), the same texts come from the
// C library's printf and strtof, which are exact in glibc and musl; the native build's tests
// hold that path to to_chars.
#pragma once

#include <cstdint>
#include <string>

namespace zorvant {

// `value` in scientific form with `digits_after_point` digits, correctly rounded (ties to
// even): to_chars(..., chars_format::scientific, digits_after_point).
std::string ScientificDecimal(double value, int digits_after_point);
// The shortest text that reads back to `value`, fixed or scientific, whichever is shorter (fixed
// on a tie): to_chars(..., value).
std::string ShortestDecimal(float value);

// `digits` (above 0) times 10^exponent, laid out as to_chars writes a value that is exactly that:
// fixed or scientific, whichever is shorter (fixed on a tie): 38.4, 0.0384, 3.84e-05, 2e+22.
std::string DecimalLayout(uint64_t digits, int exponent);

namespace printf_path {
std::string ScientificDecimal(double value, int digits_after_point);
std::string ShortestDecimal(float value);
}  // namespace printf_path

}  // namespace zorvant
