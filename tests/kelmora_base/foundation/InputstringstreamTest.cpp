/*
 * Checks that a string stream reads numbers with a decimal point even while the process locale
 * uses a decimal comma.
 */
#include "kelmora_base/foundation/inputstringstream.h"

#include "tests/kelmora_base/foundation/ScopedProcessLocale.h"

#include <gtest/gtest.h>
#include <locale>
#include <string>

using namespace kelmora;

namespace {

TEST(Inputstringstream, ReadsInTheClassicLocaleWhateverTheProcessLocale)
{
    constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";
    if (!ScopedProcessLocale::available(kDecimalCommaLocale))
        FAIL() << kDecimalCommaLocale << " is not installed (scripts/bootstrap installs it)";
    // Set before the stream is built, so that a locale picked up at construction would show in the
    // parsed values.
    ScopedProcessLocale german(kDecimalCommaLocale);
    std::string text = "0.5 1.234";
    inputstringstream in(text);
    text.clear(); // the stream reads its own copy
    EXPECT_TRUE(in.getloc() == std::locale::classic());
    double half = 0;
    double other = 0;
    in >> half >> other;
    EXPECT_DOUBLE_EQ(half, 0.5);
    EXPECT_DOUBLE_EQ(other, 1.234);
    EXPECT_FALSE(in.fail());
}

} // namespace
