/*
 * Checks that sizes, points and rectangles print with six decimals and a decimal point, even under
 * a locale that writes a comma.
 */
#include "kelmora_kit/cocoa/geometry/GeometryDebugStrings.h"

#include <QLocale>

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(GeometryDebugStrings, PrintEachNumberWithSixDecimals)
{
    EXPECT_EQ(SizeString(NSMakeSize(10, 0.5f)).toStdString(), "[w:10.000000 h:0.500000]");
    EXPECT_EQ(PointString(NSMakePoint(-1.25f, 1e6f)).toStdString(), "[x:-1.250000 y:1000000.000000]");
    EXPECT_EQ(RectString(NSMakeRect(0, 0.1f, 3, -4)).toStdString(), "[x:0.000000 y:0.100000 w:3.000000 h:-4.000000]");
}

TEST(GeometryDebugStrings, IgnoreTheLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer it returns.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const QLocale previousQt;
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        FAIL() << "de_DE.UTF-8 is not installed (scripts/bootstrap installs it)";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string text = RectString(NSMakeRect(1.5f, 0, 2, 3)).toStdString();
    // Both locales go back before the comparison, so a mismatch cannot leave German settings
    // behind for later tests.
    std::setlocale(LC_ALL, previous.c_str());
    QLocale::setDefault(previousQt);
    EXPECT_EQ(text, "[x:1.500000 y:0.000000 w:2.000000 h:3.000000]");
}

} // namespace
