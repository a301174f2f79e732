/*
 * Checks conversions between numbers, booleans and text, including digits in a chosen radix and
 * letter codes that run A to Z, then AA. Each test is run once per locale named at the end, and
 * the fixture sets that locale up before the test body starts, so the same expectations must hold
 * whichever decimal separator the process uses. Letter codes are also read back by a separate
 * decoder, so that the writer is not checked against itself. Failure cases compare the whole
 * exception message, which makes the wording part of the contract.
 */
#include "kelmora_base/foundation/conversions.h"

#include "tests/kelmora_base/foundation/ScopedProcessLocale.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kelmora;

namespace {

constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";

// Every conversion runs in the classic locale and again under a decimal-comma process locale,
// as in a program that called setlocale(LC_ALL, "").
class Conversions : public ::testing::TestWithParam<const char*> {
protected:
    // The classic case returns with locale_ empty and runs in the locale the process already has.
    // FAIL() records a fatal failure and leaves SetUp, so a missing locale turns the test red
    // instead of being skipped, and the emplace below is not reached.
    void SetUp() override
    {
        if (std::string(GetParam()) == "C")
            return;
        if (!ScopedProcessLocale::available(GetParam()))
            FAIL() << GetParam() << " is not installed (scripts/bootstrap installs it)";
        locale_.emplace(GetParam());
    }

    // Optional so that it can be created in SetUp, once the parameter is known. It lives as long
    // as the fixture, which GoogleTest creates afresh for each test.
    std::optional<ScopedProcessLocale> locale_;
};

// The value a letter code stands for, read back independently of the writer.
std::uint64_t letter_code_value(const std::string& code)
{
    // Letters count from A = 1 to Z = 26 with no zero digit: "AA" is 1 * 26 + 1 = 27, less 1 gives
    // 26. The sum needs 64 bits because for 4294967295 it reaches 4294967296 before the final
    // subtraction.
    std::uint64_t value = 0;
    for (char c : code)
        value = value * 26 + std::uint64_t(c - 'A' + 1);
    return value - 1;
}

// Shorter codes first, then alphabetical.
bool comes_before(const std::string& a, const std::string& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

TEST_P(Conversions, DigitsFromUnsigned)
{
    struct Case {
        unsigned value;
        unsigned radix;
        std::deque<unsigned> digits;
    };
    // Digits come most significant first, and zero still yields one digit. The largest 32-bit
    // value fills every position: 32 ones in binary, eight fifteens in hexadecimal.
    const std::vector<Case> cases = {
        {0, 2, {0}},
        {0, 36, {0}},
        {5, 2, {1, 0, 1}},
        {255, 16, {15, 15}},
        {35, 36, {35}},
        {36, 36, {1, 0}},
        {4294967295u, 10, {4, 2, 9, 4, 9, 6, 7, 2, 9, 5}},
        {4294967295u, 2, std::deque<unsigned>(32, 1)},
        {4294967295u, 16, std::deque<unsigned>(8, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " radix " + std::to_string(c.radix));
        EXPECT_EQ(digits_from_unsigned(c.value, c.radix), c.digits);
    }
    // The radices lie on both sides of 2..36. ADD_FAILURE doesn't end the test, so the remaining
    // radices are tried even after one fails to throw.
    for (unsigned radix : {0u, 1u, 37u, 100u}) {
        SCOPED_TRACE(radix);
        try {
            digits_from_unsigned(10, radix);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "radix must be in range 2..36");
        }
    }
}

TEST_P(Conversions, StringFromUnsigned)
{
    struct Case {
        unsigned value;
        unsigned radix;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, 2, "0"},     {255, 16, "FF"}, {35, 36, "Z"}, {4294967295u, 10, "4294967295"}, {4294967295u, 36, "1Z141Z3"},
        {10, 2, "1010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(string_from_unsigned(c.value, c.radix), c.text);
        // Passing the default alphabet with bijective off must match the short form.
        EXPECT_EQ(string_from_unsigned(c.value, c.radix, sDigitChars, false), c.text);
    }
    for (unsigned radix : {1u, 37u}) {
        EXPECT_THROW(string_from_unsigned(1, radix), std::out_of_range);
        EXPECT_THROW(string_from_unsigned(1, radix, sDigitChars, true), std::out_of_range);
    }
}

TEST_P(Conversions, StringFromUnsignedRefusesAShortAlphabet)
{
    // Radix 16 over a ten-character alphabet would read past its end for 255.
    for (bool bijective : {false, true}) {
        SCOPED_TRACE(bijective);
        EXPECT_THROW(string_from_unsigned(255, 16, "0123456789", bijective), std::out_of_range);
        // Zero would need only the first character, yet the call must throw: the alphabet is
        // checked against the radix, not against the digits the value happens to use.
        EXPECT_THROW(string_from_unsigned(0, 3, "ab", bijective), std::out_of_range);
        // In plain binary 5 is 101, hence "bab". The bijective form counts a, b, aa, ab, ba, bb
        // from 0, so 5 is "bb".
        EXPECT_EQ(string_from_unsigned(5, 2, "ab", bijective), bijective ? "bb" : "bab");
    }
    // The bijective form works on value + 1, here 2^32, which no longer fits in 32 bits. In base 2
    // with digits 1 and 2 that is 31 ones and a final 2, written as 31 zeros and a one.
    EXPECT_EQ(string_from_unsigned(4294967295u, 2, "01", true), std::string(31, '0') + "1");
    EXPECT_EQ(string_from_unsigned(4294967295u, 10, "ABCDEFGHIJ", true), "DBIDIFGBIF");
}

TEST_P(Conversions, LetterCodes)
{
    struct Case {
        unsigned value;
        const char* code;
    };
    // The cases sit on both sides of each change of length. There are 26 one-letter and 676
    // two-letter codes, so 701 is "ZZ" and 702 is the first with three letters.
    const std::vector<Case> cases = {
        {0, "A"},
        {1, "B"},
        {25, "Z"},
        {26, "AA"},
        {27, "AB"},
        {51, "AZ"},
        {52, "BA"},
        {675, "YZ"},
        {676, "ZA"},
        {701, "ZZ"},
        {702, "AAA"},
        {703, "AAB"},
        {18277, "ZZZ"},
        {18278, "AAAA"},
        {2147483648u, "FXSHRXY"},
        {4294967295u, "MWLQKWV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(letter_code_from_unsigned(c.value), c.code);
    }
    EXPECT_EQ(letter_code_value(letter_code_from_unsigned(4294967295u)), 4294967295u);
}

TEST_P(Conversions, LetterCodesAreOneToOneAndIncreasing)
{
    std::string previous;
    // The range runs past 18278, where four-letter codes begin. ASSERT stops at the first bad
    // value, which keeps one fault from filling the log with thousands of messages.
    for (unsigned value = 0; value <= 100000; ++value) {
        const std::string code = letter_code_from_unsigned(value);
        ASSERT_EQ(letter_code_value(code), value) << code;
        if (value > 0) {
            ASSERT_TRUE(comes_before(previous, code)) << previous << " then " << code;
        }
        previous = code;
    }
}

TEST_P(Conversions, ToInt)
{
    struct Case {
        const char* text;
        int value;
    };
    // Leading white space and a sign are accepted, reading stops at the first character that
    // doesn't fit, and values out of range saturate at INT_MAX or INT_MIN instead of throwing.
    const std::vector<Case> cases = {
        {"12abc", 12},
        {"  -7", -7},
        {"+15", 15},
        {"0", 0},
        {"\t\n42 rest", 42},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
        {"1.5", 1},
        {"1,5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The C parsing functions don't reset errno on success, so code that tested it without
        // clearing it first would take "12abc" for an overflow.
        errno = ERANGE; // left over from an earlier call
        EXPECT_EQ(to_int(c.text), c.value);
    }
    // At least one digit must be read: a lone sign or blank text throws, and the message quotes
    // the input unchanged.
    for (const char* bad : {"", "abc", "-", " ", "x12"}) {
        SCOPED_TRACE(bad);
        try {
            to_int(bad);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Value \"") + bad + "\" not convertable to type int.");
        }
    }
}

TEST_P(Conversions, ToDouble)
{
    struct Case {
        const char* text;
        double value;
    };
    // The "1,5" row matters most under the decimal-comma locale, where a parser that follows the
    // process locale would read 1.5. The result must be 1 in both runs.
    const std::vector<Case> cases = {
        {"1e3x", 1000.0}, {"0.5", 0.5}, {" -2.25", -2.25}, {"1,5", 1.0}, {"3", 3.0}, {".25e1", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(to_double(c.text), c.value);
    }
    // ",5" must fail in both locales, since the comma is not a decimal point and no digit comes
    // before it.
    for (const char* bad : {"x", "", ",5", "-"}) {
        SCOPED_TRACE(bad);
        try {
            to_double(bad);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Value \"") + bad + "\" not convertable to type double.");
        }
    }
}

TEST_P(Conversions, Booleans)
{
    EXPECT_EQ(string_for_bool(true), "true");
    EXPECT_EQ(string_for_bool(false), "false");
    EXPECT_TRUE(bool_for_string("true"));
    EXPECT_FALSE(bool_for_string("false"));
    // Only the exact lower-case words are accepted: no other case, no surrounding blanks, no
    // numbers.
    for (const char* bad : {"True", "FALSE", " true", "true ", "", "1", "yes"}) {
        SCOPED_TRACE(bad);
        try {
            bool_for_string(bad);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid boolean string: \"") + bad + "\".");
        }
    }
}

TEST_P(Conversions, Truths)
{
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0.5, "0.5"}, {1.0, "1"}, {1.0 / 3.0, "0.333333"}, {0.0, "0"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(string_for_truth(c.value), c.text);
        // Writing keeps six significant digits, so 1/3 comes back as 0.333333, about 3.3e-7 off.
        // The tolerance allows for that loss.
        EXPECT_NEAR(truth_for_string(string_for_truth(c.value)), c.value, 1e-6);
    }
    EXPECT_DOUBLE_EQ(truth_for_string(" 0.25 "), 0.25);
    // A truth value is not limited to [0, 1] when read; 2.5 comes back as it is.
    EXPECT_DOUBLE_EQ(truth_for_string("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(truth_for_string("0.75,5"), 0.75);
    for (const char* bad : {"yes", "", " ", ",5"}) {
        SCOPED_TRACE(bad);
        try {
            truth_for_string(bad);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid truth string: \"") + bad + "\".");
        }
    }
}

// GoogleTest allows only letters, digits and underscores in generated names, so the locale name
// with its dot and hyphen can't be used directly.
INSTANTIATE_TEST_SUITE_P(Locales, Conversions, ::testing::Values("C", kDecimalCommaLocale),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "C" ? std::string("Classic")
                                                                   : std::string("DecimalComma");
                         });

} // namespace
