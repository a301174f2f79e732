/*
 * Converts numbers, booleans and truth values to text and back. Writing goes through one digit
 * loop, or a separate bijective loop for letter codes, while reading uses strtol_l and strtod_l
 * with a private "C" locale or a classic-locale stream. Text that yields no value ends in
 * std::runtime_error, a bad radix or short alphabet in std::out_of_range.
 */
#include "kelmora_base/foundation/conversions.h"

#include "kelmora_base/foundation/inputstringstream.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <locale.h>
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <stdexcept>

namespace kelmora {

namespace {

constexpr unsigned kMinRadix = 2;
constexpr unsigned kMaxRadix = 36;

void check_radix(unsigned radix)
{
    if (radix < kMinRadix || radix > kMaxRadix)
        throw std::out_of_range("radix must be in range 2..36");
}

// The "C" locale, made on first use and kept for the life of the process, so that numbers are
// read the same way whatever setlocale() the program made.
locale_t c_locale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

[[noreturn]] void throw_not_convertable(const std::string& s, const char* type)
{
    outputstringstream text;
    text << "Value \"" << s << "\" not convertable to type " << type << '.';
    throw std::runtime_error(text.str());
}

} // namespace

std::deque<unsigned> digits_from_unsigned(unsigned value, unsigned radix)
{
    // Rejecting 0 and 1 here also keeps the loop below from dividing by 0 or, with radix 1, from
    // running without end.
    check_radix(radix);
    std::deque<unsigned> digits;
    // The test comes last so that 0 still gives one digit. 255 in radix 16 gives 15, then another
    // 15 put in front.
    do {
        digits.push_front(value % radix);
        value /= radix;
    } while (value != 0);
    return digits;
}

std::string string_from_unsigned(unsigned value, unsigned radix, std::string_view alphabet, bool bijective)
{
    check_radix(radix);
    if (alphabet.size() < radix)
        throw std::out_of_range("alphabet must hold at least radix characters");
    std::string text;
    if (bijective) {
        // value + 1 needs 33 bits for the largest value.
        std::uint64_t rest = std::uint64_t{value} + 1;
        while (rest != 0) {
            // Taking 1 off before each digit is what makes the digits run from 1 to radix. For 26
            // in radix 26, rest goes 27, 26 (A), 1, 0 (A), 0, which gives "AA".
            --rest;
            text.insert(text.begin(), alphabet[rest % radix]);
            rest /= radix;
        }
        return text;
    }
    for (unsigned digit : digits_from_unsigned(value, radix))
        text += alphabet[digit];
    return text;
}

std::string string_from_unsigned(unsigned value, unsigned radix)
{
    return string_from_unsigned(value, radix, sDigitChars, false);
}

std::string letter_code_from_unsigned(unsigned value)
{
    return string_from_unsigned(value, 26, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", true);
}

int to_int(const std::string& s)
{
    const char* start = s.c_str();
    char* end = nullptr;
    const long value = strtol_l(start, &end, 10, c_locale());
    if (end == start)
        throw_not_convertable(s, "int");
    // strtol_l has already clamped text beyond the range of long; these tests narrow the rest, so
    // with a 32-bit int 3000000000 becomes 2147483647.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double to_double(const std::string& s)
{
    const char* start = s.c_str();
    char* end = nullptr;
    const double value = strtod_l(start, &end, c_locale());
    // strtod_l leaves end at start only when nothing converts; a number followed by other text is
    // accepted.
    if (end == start)
        throw_not_convertable(s, "double");
    return value;
}

std::string string_for_bool(bool b)
{
    return b ? "true" : "false";
}

bool bool_for_string(const std::string& s)
{
    if (s == "true")
        return true;
    if (s == "false")
        return false;
    outputstringstream text;
    text << "Invalid boolean string: \"" << s << "\".";
    throw std::runtime_error(text.str());
}

std::string string_for_truth(double t)
{
    outputstringstream text;
    text << t;
    return text.str();
}

double truth_for_string(const std::string& s)
{
    inputstringstream in(s);
    double value = 0.0;
    in >> value;
    if (in.fail()) {
        outputstringstream text;
        text << "Invalid truth string: \"" << s << "\".";
        throw std::runtime_error(text.str());
    }
    return value;
}

} // namespace kelmora
