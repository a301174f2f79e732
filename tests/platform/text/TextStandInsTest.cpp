/*
 * Checks the text helpers together: number parsing, path splitting, character sets and the
 * scanner. The first two are plain functions run over tables of inputs and expected results. The
 * last two work together, since a CharacterSet tells the Scanner both what to skip and what to
 * collect. No state is shared between the tests.
 */
#include "platform/services/AssertionHandler.h"
#include "platform/text/CharacterSet.h"
#include "platform/text/PathStrings.h"
#include "platform/text/Scanner.h"
#include "platform/text/StringValues.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using platform::CharacterSet;

TEST(StringValues, LeadingNumbers)
{
    struct Case {
        QString text;
        int intValue;
        double doubleValue;
    };
    // Parsing stops at the first character that can't continue the number, so "0x1A" gives the 0
    // before "x" and "- 4" gives 0 because a sign must touch its digits. 2147483648 is one more
    // than INT_MAX and is clamped, while the double holds it exactly.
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
    // isinf() is used because an overflowing double has no finite value to compare with.
    EXPECT_TRUE(std::isinf(platform::doubleValue(QStringLiteral("1e999"))));
}

TEST(PathStrings, PlatformRules)
{
    struct Case {
        QString path, last, extension, withoutExtension;
    };
    // "scratch..tiff" splits at its second dot, so the first one stays in "scratch.". In ".tiff"
    // the dot begins the name, so there is no extension to delete. For "/tmp//" the empty parts
    // after the slashes are ignored and "tmp" is the last component.
    const Case cases[] = {
        {QStringLiteral("/tmp/scratch.tiff"), QStringLiteral("scratch.tiff"), QStringLiteral("tiff"),
         QStringLiteral("/tmp/scratch")},
        {QStringLiteral("/tmp//"), QStringLiteral("tmp"), QString(), QStringLiteral("/tmp")},
        {QStringLiteral("scratch..tiff"), QStringLiteral("scratch..tiff"), QStringLiteral("tiff"),
         QStringLiteral("scratch.")},
        {QStringLiteral(".tiff"), QStringLiteral(".tiff"), QString(), QStringLiteral(".tiff")},
        {QStringLiteral("/"), QStringLiteral("/"), QString(), QStringLiteral("/")},
        {QStringLiteral("a.b/c"), QStringLiteral("c"), QString(), QStringLiteral("a.b/c")},
        {QStringLiteral("trailing."), QStringLiteral("trailing."), QString(), QStringLiteral("trailing.")},
    };
    // Each path goes through all three functions, so a row also shows that they agree on where the
    // extension begins.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::lastPathComponent(c.path), c.last) << c.path.toStdString();
        EXPECT_EQ(platform::pathExtension(c.path), c.extension) << c.path.toStdString();
        EXPECT_EQ(platform::stringByDeletingPathExtension(c.path), c.withoutExtension) << c.path.toStdString();
    }
    // The base may end in a slash or not: "/tmp/" and "x" must not give "/tmp//x".
    EXPECT_EQ(platform::stringByAppendingPathComponent(QStringLiteral("/tmp/"), QStringLiteral("x")),
              QStringLiteral("/tmp/x"));
    EXPECT_EQ(platform::stringByAppendingPathComponent(QStringLiteral("/"), QStringLiteral("x/")),
              QStringLiteral("/x"));
    EXPECT_EQ(platform::stringByAppendingPathComponent(QString(), QStringLiteral("x")), QStringLiteral("x"));
}

TEST(CharacterSet, DerivedSets)
{
    const CharacterSet noSpace = CharacterSet::whitespaceAndNewline().removingCharacters(QStringLiteral(" "));
    EXPECT_FALSE(noSpace.contains(U' '));
    EXPECT_TRUE(noSpace.contains(U'\t'));
    // Space was taken out before inverting, so it now belongs to the inverse, while the line feed,
    // still in the original set, does not.
    const CharacterSet inverse = noSpace.inverted();
    EXPECT_TRUE(inverse.contains(U' '));
    EXPECT_TRUE(inverse.contains(U'x'));
    EXPECT_FALSE(inverse.contains(U'\n'));
    // Removal must also work where the set is defined by what it leaves out.
    const CharacterSet inverseWithoutX = inverse.removingCharacters(QStringLiteral("x"));
    EXPECT_FALSE(inverseWithoutX.contains(U'x'));
    EXPECT_TRUE(inverseWithoutX.contains(U'y'));
}

TEST(Scanner, SkipsBeforeEachScan)
{
    platform::Scanner scanner(QStringLiteral("  min, HOURS"));
    scanner.setCharactersToBeSkipped(CharacterSet::withCharacters(QStringLiteral(" ,")));
    QString word;
    // Skipping comes before matching: the two leading spaces are passed over and don't appear in
    // word.
    ASSERT_TRUE(scanner.scanCharactersFromSet(CharacterSet::withCharacters(QStringLiteral("imn")), &word));
    EXPECT_EQ(word, QStringLiteral("min"));
    EXPECT_EQ(scanner.scanLocation(), 5);
    EXPECT_FALSE(scanner.scanString(QStringLiteral("days")));
    // A failed match puts the location back to where it was before skipping, so another scan can
    // be tried from the same place.
    EXPECT_EQ(scanner.scanLocation(), 5);
    ASSERT_TRUE(scanner.scanString(QStringLiteral("hours"), &word)); // case-insensitive by default
    // The result is the text as it stands in the source, not the spelling searched for.
    EXPECT_EQ(word, QStringLiteral("HOURS"));
    EXPECT_TRUE(scanner.isAtEnd());
    EXPECT_THROW(scanner.setScanLocation(13), platform::InternalInconsistency);
}

} // namespace
