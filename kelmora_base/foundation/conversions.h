#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace kelmora {

// The digits of every radix up to 36, upper case.
inline constexpr char sDigitChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The digits of value in radix (2..36), most significant first; 0 gives the single digit 0.
// A radix outside 2..36 throws std::out_of_range.
std::deque<unsigned> digits_from_unsigned(unsigned value, unsigned radix);

// value written with the first radix characters of alphabet. bijective: value + 1 in bijective
// base radix (digits 1..radix written as alphabet[0..radix-1]), so every value has exactly one
// text and shorter texts come first. A bad radix, or an alphabet shorter than the radix, throws
// std::out_of_range.
std::string string_from_unsigned(unsigned value, unsigned radix, std::string_view alphabet, bool bijective);
// Upper-case digits of sDigitChars, not bijective: 255 in radix 16 is "FF".
std::string string_from_unsigned(unsigned value, unsigned radix);
// Spreadsheet-style column letters: 0 is "A", 25 "Z", 26 "AA", 702 "AAA".
std::string letter_code_from_unsigned(unsigned value);

// Decimal integer from the start of s (leading white space and a sign allowed, the rest
// ignored), saturated to the int range. Throws std::runtime_error when no digit is there.
int to_int(const std::string& s);
// Floating-point number from the start of s in the "C" locale whatever the process locale.
// Throws std::runtime_error when nothing converts.
double to_double(const std::string& s);

// "true" or "false".
std::string string_for_bool(bool b);
// Exactly "true" or "false"; anything else throws std::runtime_error.
bool bool_for_string(const std::string& s);

// t with six significant digits in the "C" locale: 0.5 is "0.5", 1 is "1".
std::string string_for_truth(double t);
// A number read by a stream from s (surrounding white space allowed); throws
// std::runtime_error when none is there.
double truth_for_string(const std::string& s);

} // namespace kelmora
