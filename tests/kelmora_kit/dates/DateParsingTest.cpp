/*
 * Checks parsing and formatting of the HTTP, RFC 822 and ISO 8601 date forms. The parsers return
 * an optional that is empty for text they reject, and the formatters write in GMT whatever the
 * zone of their argument. Two-digit years are resolved against the current instant, so tests that
 * use them first set a ManualClock.
 */
#include "kelmora_kit/cocoa/dates/DateParsing.h"

#include "kelmora_kit/cocoa/dates/CurrentInstant.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc());
}

const QDateTime kExample = utc(1994, 11, 6, 8, 49, 37);

TEST(DateParsingTest, TheThreeHttpFormsOfOneInstantAreEqual)
{
    // The second form has only the year 94. With the clock at 2026 it resolves to 1994, so the
    // result does not depend on the day the test runs.
    const kelmora::ManualClock clock(utc(2026, 12, 26, 12, 0, 0));
    for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                             "Sun Nov  6 08:49:37 1994", "sun, 06 nov 1994 08:49:37 gmt"}) {
        SCOPED_TRACE(text);
        const auto date = parseHTTP(QString::fromLatin1(text));
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(*date, kExample);
    }
}

TEST(DateParsingTest, FormsFormatInEnglishAndGMT)
{
    const QDateTime berlin(QDate(1994, 11, 6), QTime(9, 49, 37), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(formatHTTP(berlin), QStringLiteral("Sun, 06 Nov 1994 08:49:37 GMT"));
    EXPECT_EQ(formatRFC822(berlin), QStringLiteral("Sun, 06 Nov 1994 08:49:37 +0000"));
    // An empty optional compares unequal to a date, so a failed parse fails this check without
    // being dereferenced.
    EXPECT_EQ(parseHTTP(formatHTTP(kExample)), kExample);
    EXPECT_EQ(parseRFC822(formatRFC822(kExample)), kExample);
}

TEST(DateParsingTest, Rfc822Offsets)
{
    const struct {
        const char* text;
        // The offset is subtracted to reach UTC: 03:19:37 -0530 becomes 08:49:37, and 00:30 on
        // November 7 at +2359 becomes 00:31 on November 6.
        QDateTime expected;
    } cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 +0000", kExample},
        {"Sun, 06 Nov 1994 09:49:37 +0100", kExample},
        {"Sun, 06 Nov 1994 03:19:37 -0530", kExample},
        {"Sun, 06 Nov 1994 10:49:37 +02:00", kExample},
        {"Sun, 06 Nov 1994 08:49:37 GMT", kExample},
        {"Sun, 06 Nov 1994 00:49:37 PST", kExample},
        {"Mon, 07 Nov 1994 00:30:00 +2359", utc(1994, 11, 6, 0, 31, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseRFC822(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(DateParsingTest, Iso8601NeedsItsMilliseconds)
{
    // The fraction must have exactly three digits, so both a missing fraction and ".25" are
    // rejected.
    EXPECT_EQ(parseISO8601(QStringLiteral("2026-12-21T14:30:05.250Z")), utc(2026, 12, 21, 14, 30, 5, 250));
    EXPECT_EQ(parseISO8601(QStringLiteral("2026-12-21T14:30:05Z")), std::nullopt);
    EXPECT_EQ(parseISO8601(QStringLiteral("2026-12-21T14:30:05.25Z")), std::nullopt);
}

TEST(DateParsingTest, GarbageAndOutOfRangeFieldsDoNotParse)
{
    const char* garbage[] = {
        "",
        "yesterday",
        "Sun, 06 Nov 1994 08:49:37", // no zone
        "Sun, 06 Nov 1994 08:49:37 GMT trailing",
        "Sun, 31 Feb 1994 08:49:37 GMT", // no such day
        "Sun, 06 Nov 1994 24:00:00 GMT",
        "Sun, 06 Nov 1994 08:60:00 GMT",
        "Sun, 06 Foo 1994 08:49:37 GMT",
        "Sun, 06 Nov 1994 08:49:37 +2400",
        "Sun, 06 Nov 1994 08:49:37 +01",
        "Xyz, 06 Nov 1994 08:49:37 GMT",
        "Sun, 06 Nov 99999 08:49:37 GMT",
        "Sun,\t06 Nov 1994 08:49:37 GMT",
    };
    // Each text goes through all three parsers, so a text that one form rejects must not slip
    // through another. The offset +2400 lies just past +2359, which the RFC 822 test accepts.
    for (const char* text : garbage) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseHTTP(QString::fromLatin1(text)), std::nullopt);
        EXPECT_EQ(parseRFC822(QString::fromLatin1(text)), std::nullopt);
        EXPECT_EQ(parseISO8601(QString::fromLatin1(text)), std::nullopt);
    }
}

TEST(DateParsingTest, TwoDigitYearsLieInTheCenturyFromEightyYearsAgo)
{
    // 2026 - 80 = 1946, so two-digit years fall in 1946 to 2045: 45 becomes 2045 and 46 becomes
    // 1946. January 1, 2045 is a Sunday although the text says Monday, so the weekday name neither
    // steers the century nor makes the parse fail.
    const kelmora::ManualClock clock(utc(2026, 6, 1, 0, 0, 0));
    EXPECT_EQ(parseHTTP(QStringLiteral("Monday, 01-Jan-45 00:00:00 GMT"))->date().year(), 2045);
    EXPECT_EQ(parseHTTP(QStringLiteral("Tuesday, 01-Jan-46 00:00:00 GMT"))->date().year(), 1946);
    EXPECT_EQ(parseHTTP(QStringLiteral("Sunday, 06-Nov-94 08:49:37 GMT"))->date().year(), 1994);
}

} // namespace
