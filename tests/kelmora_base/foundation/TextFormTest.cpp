/*
 * Pins down the exact text that to_string() gives for points, deltas, lines, curves, areas and
 * lists, and the default format of outputstringstream. One table of cases runs twice, first
 * without a locale change and then with a process locale that writes a decimal comma; the expected
 * strings are the same both times. A separate test shows that this locale does alter ordinary
 * streams and printf, since otherwise the second run would prove nothing. The locale has to be
 * installed, and its absence is a failure rather than a skip.
 */
#include "kelmora_base/foundation/bezier2_list.h"
#include "kelmora_base/foundation/outputstringstream.h"
#include "kelmora_base/foundation/point2_list.h"
#include "tests/kelmora_base/foundation/GeometryTestSupport.h"
#include "tests/kelmora_base/foundation/ScopedProcessLocale.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace kelmora;

namespace {

// Chosen for its decimal comma; tests that need it first ask ScopedProcessLocale::available().
constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";

// The text is a function and not a finished string, so that formatting happens while the locale
// under test is active.
struct TextCase {
    const char* name;
    std::function<std::string()> text;
    const char* expected;
};

// Eleven entries take the printed index to 10, the first with two digits.
point2_list elevenPoints()
{
    point2_list list;
    for (int i = 0; i < 11; ++i)
        list.push_back(point2(i, -i * 0.5));
    return list;
}

const std::vector<TextCase>& textCases()
{
    // Built once and shared by both runs. Doubles show six significant digits without trailing
    // zeros and switch to an exponent below 0.0001 or from a million up: 999999 stays as it is,
    // 1e6 becomes 1e+06 and 1234567 becomes 1.23457e+06. The integer types print all digits. The
    // smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int.
    static const std::vector<TextCase> cases = {
        {"point2", [] { return point2(1, 2.5).to_string(); }, "[x:1 y:2.5]"},
        {"point2 six digits", [] { return point2(1.0 / 3.0, 1e6).to_string(); }, "[x:0.333333 y:1e+06]"},
        {"point2 rounding", [] { return point2(-0.5, 1234567).to_string(); }, "[x:-0.5 y:1.23457e+06]"},
        {"point2 small", [] { return point2(0.0001, 1e-5).to_string(); }, "[x:0.0001 y:1e-05]"},
        {"point2 below a million", [] { return point2(999999, 100000.5).to_string(); }, "[x:999999 y:100000]"},
        {"point3", [] { return point3(1, 2, 3).to_string(); }, "[x:1 y:2 z:3]"},
        {"delta2", [] { return delta2(0.5, -2).to_string(); }, "[dx:0.5 dy:-2]"},
        {"delta3", [] { return delta3(1, 0.25, -3).to_string(); }, "[dx:1 dy:0.25 dz:-3]"},
        {"line2", [] { return line2(point2(0, 0), point2(3, 4)).to_string(); }, "[p1:[x:0 y:0] p2:[x:3 y:4]]"},
        {"point2_list",
         [] {
             return point2_list{point2(1, 2), point2(3, 4)}.to_string();
         },
         "[0:[x:1 y:2] 1:[x:3 y:4]]"},
        {"point2_list empty", [] { return point2_list().to_string(); }, "[]"},
        {"point2_list eleven", [] { return elevenPoints().to_string(); },
         "[0:[x:0 y:0] 1:[x:1 y:-0.5] 2:[x:2 y:-1] 3:[x:3 y:-1.5] 4:[x:4 y:-2] 5:[x:5 y:-2.5] 6:[x:6 y:-3] "
         "7:[x:7 y:-3.5] 8:[x:8 y:-4] 9:[x:9 y:-4.5] 10:[x:10 y:-5]]"},
        {"bezier2", [] { return bezier2(point2(0, 0), point2(1, 0), point2(2, 1), point2(3, 1)).to_string(); },
         "[p1:[x:0 y:0] p2:[x:1 y:0] p3:[x:2 y:1] p4:[x:3 y:1]]"},
        {"bezier2_list",
         [] {
             bezier2_list list;
             list.push_back(bezier2::zero());
             list.push_back(bezier2(point2(1, 1), point2(2, 2), point2(3, 3), point2(4.5, 4)));
             return list.to_string();
         },
         "[0:[p1:[x:0 y:0] p2:[x:0 y:0] p3:[x:0 y:0] p4:[x:0 y:0]] "
         "1:[p1:[x:1 y:1] p2:[x:2 y:2] p3:[x:3 y:3] p4:[x:4.5 y:4]]]"},
        {"bezier2_list empty", [] { return bezier2_list().to_string(); }, "[]"},
        {"area", [] { return area(0.5, 1, 2, 1e-7).to_string(); }, "[origin:[x:0.5 y:1] size:[dx:2 dy:1e-07]]"},
        {"areai", [] { return areai(-3, 1234567, 10, 2).to_string(); }, "[origin:[x:-3 y:1234567] size:[dx:10 dy:2]]"},
        {"point2i", [] { return point2i(1234567, -8).to_string(); }, "[x:1234567 y:-8]"},
        {"delta2i", [] { return delta2i(1000000, -2147483647 - 1).to_string(); }, "[dx:1000000 dy:-2147483648]"},
    };
    return cases;
}

// Runs every text form in the classic locale and again with a decimal-comma process locale.
class TextForms : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // Converted to std::string because comparing two const char pointers would compare
        // addresses.
        if (std::string(GetParam()) == "C")
            return;
        // A fatal failure in SetUp() makes the framework skip the test body, so the cases do not
        // run under the wrong locale.
        if (!ScopedProcessLocale::available(GetParam()))
            FAIL() << GetParam() << " is not installed (scripts/bootstrap installs it)";
        locale_.emplace(GetParam());
    }

    // Empty in the classic run. Otherwise it holds the locale for the whole test and gives it up
    // when the fixture is destroyed.
    std::optional<ScopedProcessLocale> locale_;
};

TEST_P(TextForms, MatchTheClassicDefaultFormat)
{
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text(), c.expected);
    }
}

TEST_P(TextForms, StreamKeepsDefaultFormatStateAndClassicLocale)
{
    // Constructed after SetUp() has switched the locale, the moment at which an ordinary stream
    // would pick up the decimal comma.
    outputstringstream out;
    EXPECT_EQ(out.precision(), 6);
    EXPECT_EQ(out.flags(), std::ios_base::dec | std::ios_base::skipws);
    EXPECT_EQ(out.width(), 0);
    EXPECT_TRUE(out.getloc() == std::locale::classic());
    // Covers a decimal point, an integer that a locale could split into groups, and rounding to
    // six digits.
    out << 0.5 << ' ' << 1234567 << ' ' << 2.0 / 3.0;
    EXPECT_EQ(out.str(), "0.5 1234567 0.666667");
}

INSTANTIATE_TEST_SUITE_P(Locales, TextForms, ::testing::Values("C", kDecimalCommaLocale),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // locale name with its dot and hyphen cannot be used directly.
                             return std::string(info.param) == "C" ? std::string("Classic")
                                                                   : std::string("DecimalComma");
                         });

// Guards the test above: the decimal-comma locale really changes plain streams and printf.
TEST(DecimalCommaLocale, ChangesPlainStreamsButIsRestoredAfterwards)
{
    if (!ScopedProcessLocale::available(kDecimalCommaLocale))
        FAIL() << kDecimalCommaLocale << " is not installed (scripts/bootstrap installs it)";
    {
        ScopedProcessLocale german(kDecimalCommaLocale);
        // A stream takes the global locale when it is constructed, so this one has to be created
        // inside the scope.
        std::ostringstream plain;
        plain << 0.5;
        EXPECT_EQ(plain.str(), "0,5");
        char buffer[32];
        // Formatted through the C library, which has a locale setting of its own, so this shows
        // that the switch reaches printf too.
        std::snprintf(buffer, sizeof buffer, "%g", 0.5);
        EXPECT_STREQ(buffer, "0,5");
        EXPECT_EQ(point2(0.5, 1234567).to_string(), "[x:0.5 y:1.23457e+06]");
    }
    // A new stream made after the scope has closed, which shows that the previous locale is back
    // for later tests.
    std::ostringstream plain;
    plain << 0.5;
    EXPECT_EQ(plain.str(), "0.5");
}

} // namespace
