/*
 * Checks the text form of rectangles, points and sizes in both directions: exact output, a round
 * trip without loss, and lenient reading of loose or incomplete text. The round trips need a
 * comparison of their own, because plain float equality rejects NaN and can't tell the two zeros
 * apart. The last test repeats a few conversions while the C library and Qt both use a decimal
 * comma.
 */
#include "platform/geometry/NSGeometryStrings.h"

#include "tests/support/GeometryPrinters.h"

#include <QLocale>

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Equal values must also agree in sign, which separates 0 from -0. Unequal ones pass only if both
// are NaN, whatever their payloads.
bool sameBits(float a, float b)
{
    return a == b ? std::signbit(a) == std::signbit(b) : (std::isnan(a) && std::isnan(b));
}

bool sameRect(const NSRect& a, const NSRect& b)
{
    return sameBits(a.origin.x, b.origin.x) && sameBits(a.origin.y, b.origin.y) && sameBits(a.size.width, b.size.width)
        && sameBits(a.size.height, b.size.height);
}

TEST(NSGeometryStrings, WritesThePlatformForm)
{
    struct Case {
        NSRect r;
        const char* text;
    };
    // Six significant digits are used where they suffice: 100000 stays plain while a million
    // becomes 1e+06. 1234567 has seven digits and would read back as 1234570, so it is written in
    // full.
    const Case cases[] = {
        {NSMakeRect(0, 0, 10, 5), "{{0, 0}, {10, 5}}"},
        {NSMakeRect(1.5f, -2, 0.25f, 100000), "{{1.5, -2}, {0.25, 100000}}"},
        {NSMakeRect(0.1f, 1e6f, 1e-5f, 123456), "{{0.1, 1e+06}, {1e-05, 123456}}"},
        // Where six digits would lose the value, the shortest exact form is written instead.
        {NSMakeRect(16777216, 1234567, 0.3333333f, 0), "{{16777216, 1234567}, {0.3333333, 0}}"},
        {NSMakeRect(kInf, -kInf, kNaN, 0), "{{inf, -inf}, {nan, 0}}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSStringFromRect(c.r).toStdString(), c.text);
    EXPECT_EQ(NSStringFromPoint(NSMakePoint(-0.5f, 3)).toStdString(), "{-0.5, 3}");
    EXPECT_EQ(NSStringFromSize(NSMakeSize(640, 480)).toStdString(), "{640, 480}");
}

TEST(NSGeometryStrings, EveryValueReadsBack)
{
    // Covers the ends of the float range, a negative zero and fractions without an exact binary
    // form. 16777217 is already rounded to 16777216 by the compiler, as a float has 24 bits of
    // precision.
    const NSRect rects[] = {
        NSMakeRect(0, 0, 10, 5),
        NSMakeRect(-1.25f, 3.75f, 1e-3f, 7e10f),
        NSMakeRect(16777217.0f, 0.1f, 1.0f / 3.0f, std::numeric_limits<float>::max()),
        NSMakeRect(std::numeric_limits<float>::denorm_min(), -0.0f, std::numeric_limits<float>::min(), 2.5e-7f),
        NSMakeRect(kInf, -kInf, kNaN, 1),
    };
    for (const NSRect& r : rects) {
        const QString text = NSStringFromRect(r);
        EXPECT_TRUE(sameRect(NSRectFromString(text), r)) << text.toStdString();
    }
    const NSPoint p = NSMakePoint(1.0f / 7.0f, -12345.678f);
    EXPECT_EQ(NSPointFromString(NSStringFromPoint(p)), p);
    const NSSize s = NSMakeSize(0.7f, 9e-9f);
    EXPECT_EQ(NSSizeFromString(NSStringFromSize(s)), s);
}

TEST(NSGeometryStrings, ReadsNumbersInOrderAndZeroesTheRest)
{
    struct Case {
        const char* text;
        NSRect expected;
    };
    // Braces and commas only separate numbers. A fifth number is dropped, and missing ones become
    // 0, so "{{7, 8}}" gives an origin with no size. Values too large for a float turn into
    // infinity with their sign kept, and 1e-50 is too small and turns into 0.
    const Case cases[] = {
        {"{{1,2},{3,4}}", NSMakeRect(1, 2, 3, 4)},
        {"  {{ -1.5e2 , +3 }, { .5 , 4. }}  ", NSMakeRect(-150, 3, 0.5f, 4)},
        {"1 2 3 4 5", NSMakeRect(1, 2, 3, 4)},
        {"{{7, 8}}", NSMakeRect(7, 8, 0, 0)},
        {"", NSZeroRect},
        {"no numbers here", NSZeroRect},
        {"{{1e50, -1e50}, {1e-50, -1e400}}", NSMakeRect(kInf, -kInf, 0, -kInf)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(sameRect(NSRectFromString(QString::fromUtf8(c.text)), c.expected))
            << c.text << " gave " << ::testing::PrintToString(NSRectFromString(QString::fromUtf8(c.text)));
    EXPECT_EQ(NSPointFromString(QStringLiteral("{4}")), NSMakePoint(4, 0));
    EXPECT_EQ(NSSizeFromString(QStringLiteral("x")), NSZeroSize);
    // A NaN written by the writer keeps its place: the numbers after it are not shifted.
    const NSRect r = NSRectFromString(QStringLiteral("{{nan, 2}, {3, 4}}"));
    EXPECT_TRUE(std::isnan(r.origin.x));
    EXPECT_EQ(r.origin.y, 2);
    EXPECT_EQ(r.size, NSMakeSize(3, 4));
}

// Restores the C library's and Qt's locales when it goes.
class DecimalCommaLocale {
public:
    // With a null argument setlocale only reports the current locale. The name is copied into a
    // string because later calls may overwrite the buffer it points to.
    DecimalCommaLocale() : mPrevious(std::setlocale(LC_ALL, nullptr)), mPreviousQt(QLocale())
    {
        // Returns null and changes nothing if the locale is not installed.
        mActive = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        // Qt keeps a default locale apart from the C library's, so it has to be switched as well.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~DecimalCommaLocale()
    {
        std::setlocale(LC_ALL, mPrevious.c_str());
        QLocale::setDefault(mPreviousQt);
    }
    bool active() const { return mActive; }

private:
    std::string mPrevious;
    QLocale mPreviousQt;
    bool mActive = false;
};

TEST(NSGeometryStrings, IgnoreTheLocale)
{
    DecimalCommaLocale locale;
    // A failure and not a skip: with a decimal point still in force the checks below would pass
    // without proving anything.
    if (!locale.active())
        FAIL() << "de_DE.UTF-8 is not installed (scripts/bootstrap installs it)";
    EXPECT_EQ(NSStringFromRect(NSMakeRect(1.5f, 0, 2.25f, 1e6f)).toStdString(), "{{1.5, 0}, {2.25, 1e+06}}");
    // A reader that followed the locale would stop at the point in 1.5 and take the 5 for the next
    // number, shifting all the others.
    EXPECT_EQ(NSRectFromString(QStringLiteral("{{1.5, 0}, {2.25, 4}}")), NSMakeRect(1.5f, 0, 2.25f, 4));
}

} // namespace
