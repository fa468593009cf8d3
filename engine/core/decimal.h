#pragma once

#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back to exactly value, in the form std::to_chars gives
// without a format: fixed ("0.5", "100", "16777216") unless scientific ("1e+20", "1.5e-07")
// is shorter, ties to fixed; of the shortest texts the one nearest value; "-0", "inf", "-inf",
// "nan". Portable: no floating-point std::to_chars is needed (some standard libraries lack it).
std::string ShortestText(float value);
std::string ShortestText(double value);

// Reads the whole of text as a decimal number as std::from_chars does without a format: an
// optional minus sign (no plus sign, no blanks), digits with an optional point and exponent, or
// "inf", "infinity", "nan", "nan(chars)" in any case; no hexadecimal. False, with out left as
// it was, when text is not one number or its value is out of range (too large, or a nonzero
// value that rounds to zero).
bool ParseDecimal(std::string_view text, double& out);
bool ParseDecimal(std::string_view text, float& out);

}  // namespace engine
