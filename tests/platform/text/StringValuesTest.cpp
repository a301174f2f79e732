/*
 * Checks the lenient number parsing of intValue() and doubleValue(): leading white space is
 * skipped, the longest numeric prefix is used, and text without one gives 0.
 */
#include "platform/text/StringValues.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(StringValues, LeadingNumbers)
{
    struct Case {
        QString text;
        int intValue;
        double doubleValue;
    };
    // The two functions may stop at different places: in "1e3" the integer ends at "e" and gives
    // 1, while the double takes the exponent and gives 1000. An unfinished exponent is ignored.
    // Integers out of range are clamped.
    const Case cases[] = {
        {QStringLiteral("12abc"), 12, 12.0},
        {QStringLiteral("  \t\n42"), 42, 42.0},
        {QStringLiteral("-7x"), -7, -7.0},
        {QStringLiteral("+3"), 3, 3.0},
        {QStringLiteral("3.9"), 3, 3.9},
        {QStringLiteral(".5"), 0, 0.5},
        {QStringLiteral("1e3"), 1, 1000.0},
        {QStringLiteral("1e"), 1, 1.0},
        {QStringLiteral("2.5E-1z"), 2, 0.25},
        {QStringLiteral("abc"), 0, 0.0},
        {QStringLiteral("- 4"), 0, 0.0},
        {QString(), 0, 0.0},
        {QStringLiteral("2147483648"), INT_MAX, 2147483648.0},
        {QStringLiteral("-99999999999999999999"), INT_MIN, -1e20},
        {QStringLiteral("inf"), 0, 0.0},
        {QStringLiteral("0x1A"), 0, 0.0},
        {QStringLiteral("\u0661"), 0, 0.0}, // only ASCII digits count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::intValue(c.text), c.intValue) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(platform::doubleValue(c.text), c.doubleValue) << c.text.toStdString();
    }
    // Doubles aren't clamped: too large a value becomes infinity.
    EXPECT_TRUE(std::isinf(platform::doubleValue(QStringLiteral("1e999"))));
}

} // namespace
