/*
 * Checks day arithmetic, zone conversion and comparison of QDateTime values, and the text form
 * that dateDescription writes and dateWithString reads. A day counts as 86400 seconds throughout,
 * and comparisons look at the instant, not at the zone it is expressed in.
 */
#include "kelmora_kit/cocoa/dates/DateTimeUtils.h"

#include "kelmora_kit/cocoa/dates/DateDescription.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QDateTime kBase(QDate(2026, 3, 28), QTime(12, 0), QTimeZone::utc());

TEST(DateTimeUtilsTest, DaysUntilTruncateTowardZero)
{
    const struct {
        qint64 seconds;
        // Only completed days count, in either direction: -47 hours gives -1, where rounding down
        // would give -2.
        int days;
    } cases[] = {{47 * 3600, 1}, {-47 * 3600, -1}, {48 * 3600, 2}, {86399, 0}, {-86399, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(daysUntilDate(kBase, kBase.addSecs(c.seconds)), c.days);
    }
}

TEST(DateTimeUtilsTest, AddDaysIgnoresDaylightSaving)
{
    // Berlin moves its clocks on 2026-03-29: a day later is still 86400 seconds later.
    const QDateTime berlin = kBase.toTimeZone(QTimeZone("Europe/Berlin"));
    // Noon UTC is 13:00 in Berlin before the change, and the result is 14:00 on the next day.
    // Keeping the wall clock at 13:00 would make the difference 82800 seconds.
    EXPECT_EQ(berlin.secsTo(addDays(berlin, 1)), 86400);
    EXPECT_EQ(addDays(kBase, -2), kBase.addSecs(-2 * 86400));
}

TEST(DateTimeUtilsTest, ConvertShiftsByTheDifferenceOfOffsets)
{
    const QTimeZone tokyo("Asia/Tokyo");
    const QTimeZone newYork("America/New_York");
    // The instant itself moves, by the target's offset minus the source's. On this date New York
    // is at -4 hours and Tokyo at +9, so the shift is 9 - (-4) = 13 hours.
    EXPECT_EQ(kBase.secsTo(convertFromTimeZone(kBase, newYork, tokyo)), 9 * 3600 + 4 * 3600);
    EXPECT_EQ(convertFromTimeZone(kBase, tokyo, tokyo), kBase);
}

TEST(DateTimeUtilsTest, Comparisons)
{
    const QDateTime later = kBase.addMSecs(1);
    EXPECT_TRUE(isLaterThanDate(later, kBase));
    EXPECT_FALSE(isLaterThanDate(kBase, kBase));
    EXPECT_TRUE(isLaterThanOrEqualToDate(kBase, kBase));
    EXPECT_TRUE(isEarlierThanDate(kBase, later));
    EXPECT_TRUE(isEarlierThanOrEqualToDate(kBase, kBase));
    EXPECT_FALSE(isEarlierThanOrEqualToDate(later, kBase));
    // Younger means later and older means earlier, so these pairs must agree.
    EXPECT_EQ(isYoungerThanDate(later, kBase), isLaterThanDate(later, kBase));
    EXPECT_EQ(isOlderThanDate(later, kBase), isEarlierThanDate(later, kBase));
    EXPECT_TRUE(isYoungerThanOrEqualToDate(kBase, kBase));
    EXPECT_TRUE(isOlderThanOrEqualToDate(kBase, kBase));
    // The same instant in two zones is equal.
    EXPECT_FALSE(isLaterThanDate(kBase.toTimeZone(QTimeZone("Asia/Tokyo")), kBase));
}

TEST(DateDescriptionTest, DescriptionRoundTripsAndReadsAnyOffset)
{
    const QString text = kelmora::dateDescription(kBase);
    EXPECT_EQ(kelmora::dateWithString(text), kBase) << text.toStdString();
    EXPECT_EQ(kelmora::dateWithString(QStringLiteral("2026-12-21 14:30:00 +0100")),
              QDateTime(QDate(2026, 12, 21), QTime(13, 30), QTimeZone::utc()));
    // The offset is required, a space and not a T separates date and time, the month must exist,
    // and nothing may follow the offset.
    for (const char* bad : {"", "2026-12-21 14:30:00", "2026-12-21T14:30:00 +0100", "2026-13-01 00:00:00 +0000",
                            "2026-12-21 14:30:00 +0100x"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(kelmora::dateWithString(QString::fromLatin1(bad)), std::nullopt);
    }
}

} // namespace
