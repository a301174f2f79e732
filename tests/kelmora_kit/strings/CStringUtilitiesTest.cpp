/*
 * Pins the results of free string helpers: integer formatting, range deletion, truncation,
 * replacement, completion, character classification, control stripping and counted scanning. The
 * wider cases sit in tables of inputs and expected results, and a loop runs each row through the
 * helper, streaming the input into the failure message so that a failing row can be told apart.
 * Helpers that write through a reference are checked for both their return value and what they
 * leave behind on failure. The scanner test shares one scanner between its steps, so their order
 * matters.
 */
#include "kelmora_kit/cocoa/strings/CStringUtilities.h"

#include "platform/services/AssertionHandler.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// The places argument is a minimum width and never cuts digits: 123 at 2 places stays "123". It
// has an effect only with leadingZero set, which is why 42 at 9 places without it comes out as
// plain "42".
TEST(CStringUtilities, FormatInt)
{
    struct Case {
        int value, places;
        bool leadingZero;
        QString expected;
    };
    // INT_MIN is included because its magnitude does not fit in an int, so a formatter that
    // negated the value before printing its digits would overflow.
    const Case cases[] = {
        {7, 2, true, QStringLiteral("07")},
        {7, 2, false, QStringLiteral("7")},
        {123, 2, true, QStringLiteral("123")},
        {0, 4, true, QStringLiteral("0000")},
        {-7, 3, true, QStringLiteral("-07")}, // the width counts the sign, as in "%03d"
        {7, 0, true, QStringLiteral("7")},
        {7, -3, true, QStringLiteral("7  ")}, // "%0-3d" pads on the right with spaces
        {INT_MIN, 2, true, QStringLiteral("-2147483648")},
        {42, 9, false, QStringLiteral("42")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatInt(c.value, c.places, c.leadingZero), c.expected) << c.value << " " << c.places;
    // The padded width is capped: INT_MAX places gives 1024 characters instead of a string of two
    // billion.
    EXPECT_EQ(FormatInt(1, INT_MAX, true).size(), 1024);
}

TEST(CStringUtilities, DeletingRange)
{
    const QString s = QStringLiteral("abcdef");
    EXPECT_EQ(StringByDeletingRange(s, NSMakeRange(1, 2)), QStringLiteral("adef"));
    // Qt compares a null and an empty QString as equal, so this accepts either kind of empty
    // result.
    EXPECT_EQ(StringByDeletingRange(s, NSMakeRange(0, 6)), QString());
    // A location equal to the length is in bounds when nothing is deleted; 6 + 0 does not pass the
    // end at 6.
    EXPECT_EQ(StringByDeletingRange(s, NSMakeRange(6, 0)), s);
    // NSNotFound as a location means there is nothing to delete, even with a length of 3. It has
    // to be recognised before the bounds check, or the failed result of a search would throw here.
    EXPECT_EQ(StringByDeletingRange(s, NSMakeRange(NSNotFound, 3)), s);
    // The range ends at 5 + 2 = 7, one past the six characters, and is refused instead of being
    // clamped.
    EXPECT_THROW(StringByDeletingRange(s, NSMakeRange(5, 2)), platform::InternalInconsistency);
    // NSNotFound gets its special meaning only as a location; as a length it is simply far too
    // long.
    EXPECT_THROW(StringByDeletingRange(s, NSMakeRange(2, NSNotFound)), platform::InternalInconsistency);
}

TEST(CStringUtilities, TruncatingAndDuplicating)
{
    EXPECT_EQ(StringByTruncatingString(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(StringByTruncatingString(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    // The limit is a maximum, so a string shorter than it comes back whole and is not padded.
    EXPECT_EQ(StringByTruncatingString(QStringLiteral("abc"), 10), QStringLiteral("abc"));
    EXPECT_EQ(StringByDuplicatingCharacter(u'x', 3), QStringLiteral("xxx"));
    EXPECT_EQ(StringByDuplicatingCharacter(u'x', 0), QString());
    // Each of the six characters turns into one U+2022 bullet, so the masked text keeps the length
    // of the original.
    EXPECT_EQ(BulletStringForString(QStringLiteral("secret")), QString(6, QChar(0x2022)));
    EXPECT_EQ(BulletStringForString(QString()), QString());
}

TEST(CStringUtilities, SearchAndReplaceReplacesTheFirstOccurrenceOnly)
{
    struct Case {
        QString text, search, replacement;
        bool replaced;
        QString expected;
    };
    // The search is case-sensitive and runs from the left: in "aaa" the match for "aa" is at index
    // 0, giving "ba" and not "ab". An empty search string counts as not found, although QString's
    // own search would find it at index 0.
    const Case cases[] = {
        {QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+"), true, QStringLiteral("a+b-c")},
        {QStringLiteral("abc"), QStringLiteral("abc"), QString(), true, QString()},
        {QStringLiteral("abc"), QStringLiteral("B"), QStringLiteral("x"), false, QStringLiteral("abc")},
        {QStringLiteral("abc"), QString(), QStringLiteral("x"), false, QStringLiteral("abc")},
        {QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b"), true, QStringLiteral("ba")},
    };
    for (const auto& c : cases) {
        // The helper edits its argument in place, so each row works on a copy; where nothing
        // matches, the copy must still equal the input.
        QString io = c.text;
        EXPECT_EQ(SearchAndReplace(io, c.search, c.replacement), c.replaced) << c.text.toStdString();
        EXPECT_EQ(io, c.expected) << c.text.toStdString();
    }
}

TEST(CStringUtilities, CompleteString)
{
    // The order matters: "ju" fits both June and July, and the earlier entry wins. The comparison
    // ignores case, but the completion takes its spelling from the list.
    const QStringList months{QStringLiteral("January"), QStringLiteral("June"), QStringLiteral("July")};
    struct Case {
        QString partial;
        std::optional<QString> completion;
    };
    const Case cases[] = {
        {QStringLiteral("ja"), QStringLiteral("January")},
        {QStringLiteral("ju"), QStringLiteral("June")}, // January does not begin with "ju"
        {QStringLiteral("JUN"), QStringLiteral("June")},
        {QStringLiteral("jul"), QStringLiteral("July")},
        {QStringLiteral("july"), QStringLiteral("July")},
        {QStringLiteral("julyx"), std::nullopt},
        {QStringLiteral("uly"), std::nullopt}, // must begin with the partial text
        {QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        // The preset value shows whether a failed completion wrote to the output; it must survive
        // when no entry fits.
        QString out = QStringLiteral("untouched");
        EXPECT_EQ(CompleteString(c.partial, months, out), c.completion.has_value()) << c.partial.toStdString();
        EXPECT_EQ(out, c.completion.value_or(QStringLiteral("untouched"))) << c.partial.toStdString();
    }
    QString out;
    EXPECT_FALSE(CompleteString(QStringLiteral("j"), {}, out));
}

TEST(CStringUtilities, BeginsWithAndContains)
{
    EXPECT_TRUE(StringBeginsWithString(QStringLiteral("minutes"), QStringLiteral("min")));
    EXPECT_FALSE(StringBeginsWithString(QStringLiteral("minutes"), QStringLiteral("Min")));
    EXPECT_FALSE(StringBeginsWithString(QStringLiteral("min"), QStringLiteral("mins")));
    // An empty prefix gives false here, and so does the empty needle below, whereas
    // QString::startsWith and contains would answer true.
    EXPECT_FALSE(StringBeginsWithString(QStringLiteral("minutes"), QString()));
    EXPECT_TRUE(StringContainsString(QStringLiteral("minutes"), QStringLiteral("ute")));
    EXPECT_FALSE(StringContainsString(QStringLiteral("minutes"), QStringLiteral("UTE")));
    EXPECT_FALSE(StringContainsString(QStringLiteral("minutes"), QString()));
}

TEST(CStringUtilities, CharacterClassQueries)
{
    struct Case {
        QString text;
        // The last two flags are the same query without and with plain spaces allowed. The
        // allowance covers U+0020 only, so "a b" gives true then false, while tabs, newlines and a
        // no-break space give true both times.
        bool visible, onlyDigits, whitespaceOrNewline, whitespaceOrNewlineAllowingSpaces;
    };
    // The empty string counts as only digits, since no character breaks the rule, yet it is not
    // visible. Callers that need at least one digit must test for emptiness themselves.
    const Case cases[] = {
        {QString(), false, true, false, false},
        {QStringLiteral(" "), false, false, true, false},
        {QStringLiteral("   "), false, false, true, false},
        {QStringLiteral("\t\n"), false, false, true, true},
        {QStringLiteral("AM"), true, false, false, false},
        {QStringLiteral("a b"), true, false, true, false},
        {QStringLiteral("a\u00a0b"), true, false, true, true}, // a no-break space is not U+0020
        {QStringLiteral("2024"), true, true, false, false},
        {QStringLiteral("\u0661\u0662"), true, true, false, false}, // Arabic-Indic digits are decimal digits
        {QStringLiteral("12a"), true, false, false, false},
        {QStringLiteral("1 2"), true, false, true, false},
        {QStringLiteral("line\u2028"), true, false, true, true},
    };
    for (const auto& c : cases) {
        const std::string label = c.text.toStdString();
        EXPECT_EQ(IsVisibleString(c.text), c.visible) << label;
        EXPECT_EQ(StringContainsOnlyDigits(c.text), c.onlyDigits) << label;
        EXPECT_EQ(StringContainsWhitespaceOrNewline(c.text, false), c.whitespaceOrNewline) << label;
        EXPECT_EQ(StringContainsWhitespaceOrNewline(c.text, true), c.whitespaceOrNewlineAllowingSpaces) << label;
    }
}

TEST(CStringUtilities, StripControlCharacters)
{
    // Tab and newline go too, not just the unprintable controls, so "a\tb\nc" closes up without
    // any spaces in between.
    EXPECT_EQ(StripControlCharacters(QStringLiteral("a\tb\nc\u0007d\u007f")), QStringLiteral("abcd"));
    EXPECT_EQ(StripControlCharacters(QStringLiteral("x\u200by\u200ez\ufeff")), QStringLiteral("xyz")); // format chars
    EXPECT_EQ(StripControlCharacters(QStringLiteral("tag\U000E0041s")), QStringLiteral("tags"));       // astral Cf
    // The emoji is a surrogate pair like the tag character above, so classification has to work on
    // whole code points: one pair is removed, the other kept intact.
    EXPECT_EQ(StripControlCharacters(QStringLiteral("caf\u00e9 \U0001F600")), QStringLiteral("caf\u00e9 \U0001F600"));
}

TEST(CStringUtilities, ScanCharactersTakesExactlyTheCountWithoutSkipping)
{
    platform::Scanner scanner(QStringLiteral("  abcdef"));
    QString out;
    // ASSERT is used where later steps depend on the scan having moved the location.
    ASSERT_TRUE(ScanCharacters(scanner, 3, out));
    EXPECT_EQ(out, QStringLiteral("  a")); // characters to be skipped are not skipped
    EXPECT_EQ(scanner.scanLocation(), 3);

    ASSERT_TRUE(ScanCharacters(scanner, 5, out));
    EXPECT_EQ(out, QStringLiteral("bcdef"));
    EXPECT_EQ(scanner.scanLocation(), 8);

    // From 6 only two of the eight characters remain, so asking for three fails. The location
    // stays put, but the output is cleared to null, unlike CompleteString, which leaves its output
    // alone.
    scanner.setScanLocation(6);
    out = QStringLiteral("stale");
    EXPECT_FALSE(ScanCharacters(scanner, 3, out));
    EXPECT_TRUE(out.isNull());
    EXPECT_EQ(scanner.scanLocation(), 6);
    EXPECT_FALSE(ScanCharacters(scanner, -1, out));
    EXPECT_EQ(scanner.scanLocation(), 6);

    // A count of zero is a success that consumes nothing, while a negative count is a failure.
    ASSERT_TRUE(ScanCharacters(scanner, 0, out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(scanner.scanLocation(), 6);
}

} // namespace
