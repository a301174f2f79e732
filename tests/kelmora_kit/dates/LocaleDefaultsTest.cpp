/*
 * Checks how the C library's locale data becomes the format strings and name lists kept in the
 * user defaults. Conversion of strftime formats and derivation of the long date from the short one
 * are tested on their own first. Parameterised cases then read whole locales, which must be
 * installed on the machine, and compare the resulting map key by key.
 */
#include "kelmora_kit/cocoa/dates/LocaleDefaults.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace kelmora;

// A missing key gives an empty string here, and an empty list in the helper below, so it shows up
// as a mismatch in the caller's check.
QString value(const QVariantMap& map, const char* key)
{
    return map.value(QString::fromLatin1(key)).toString();
}

QStringList list(const QVariantMap& map, const char* key)
{
    return map.value(QString::fromLatin1(key)).toStringList();
}

TEST(LocaleDefaultsTest, StrftimeConversionsBecomeCalendarConversions)
{
    const struct {
        const char* strftime;
        // Space-padded and unpadded numbers map to the forms without a leading zero: %l, %k and
        // %_H become %1I, %1H and %1H, while %-d becomes %e. The modifiers E and O are dropped, %P
        // becomes %p, and a lone % at the end is kept.
        const char* calendar;
    } cases[] = {
        {"%D", "%m/%d/%y"},
        {"%T", "%H:%M:%S"},
        {"%R", "%H:%M"},
        {"%F", "%Y-%m-%d"},
        {"%r", "%I:%M:%S %p"},
        {"%l:%M %P", "%1I:%M %p"},
        {"%k.%M", "%1H.%M"},
        {"%-d.%-m.%Y", "%e.%1m.%Y"},
        {"%e %h %Ey", "%e %b %y"},
        {"%Od/%m", "%d/%m"},
        {"100%% %a %A %b %B", "100%% %a %A %b %B"},
        {"%_H", "%1H"},
        {"trailing %", "trailing %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strftime);
        EXPECT_EQ(calendarFormatFromStrftime(QString::fromLatin1(c.strftime)), QString::fromLatin1(c.calendar));
    }
    // %r is the locale's own 12-hour time, converted in turn, and never recursive.
    EXPECT_EQ(calendarFormatFromStrftime(QStringLiteral("%r"), QStringLiteral("%l:%M:%S %P")),
              QStringLiteral("%1I:%M:%S %p"));
    // A 12-hour format that is itself %r would expand without end, so the fixed "%I:%M:%S %p" is
    // used instead.
    EXPECT_EQ(calendarFormatFromStrftime(QStringLiteral("%r"), QStringLiteral("%r")), QStringLiteral("%I:%M:%S %p"));
}

TEST(LocaleDefaultsTest, LongDateFollowsTheShortDatesOrder)
{
    const struct {
        const char* shortFormat;
        // The order of day, month and year in the short format picks the long one. A dot after the
        // day number is kept, so "%d.%m.%Y" gives "%e. %B" while "%d/%m/%Y" gives "%e %B". A
        // format with no date conversions falls back to month first.
        const char* longFormat;
    } cases[] = {
        {"%m/%d/%y", "%A, %B %e, %Y"}, {"%d.%m.%Y", "%A, %e. %B %Y"},  {"%d/%m/%Y", "%A, %e %B %Y"},
        {"%Y-%m-%d", "%A, %Y %B %e"},  {"%e.%1m.%Y", "%A, %e. %B %Y"}, {"odd", "%A, %B %e, %Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortFormat);
        EXPECT_EQ(longDateFormatForShortFormat(QString::fromLatin1(c.shortFormat)), QString::fromLatin1(c.longFormat));
    }
}

// Expected values for one locale. The name fields hold just the first entry of their lists, which
// fixes where the lists start: January, Sunday and AM.
struct LocaleCase {
    const char* locale;
    const char* shortDate;
    const char* longDate;
    const char* time;
    const char* january;
    const char* sunday;
    const char* shortSunday;
    const char* am;
};

class LocaleDefaultsFromCLibraryTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleDefaultsFromCLibraryTest, ReadsTheLocalesFormatsAndNames)
{
    const LocaleCase& c = GetParam();
    const QVariantMap defaults = localeDefaultsFromCLibrary(QString::fromLatin1(c.locale));
    ASSERT_FALSE(defaults.isEmpty()) << c.locale << " is not installed: run scripts/bootstrap";
    EXPECT_EQ(value(defaults, kShortDateFormatStringKey), QString::fromLatin1(c.shortDate));
    EXPECT_EQ(value(defaults, kDateFormatStringKey), QString::fromLatin1(c.longDate));
    EXPECT_EQ(value(defaults, kTimeFormatStringKey), QString::fromLatin1(c.time));
    // The sizes are checked with ASSERT because calling first() on an empty list is not allowed in
    // Qt.
    ASSERT_EQ(list(defaults, kMonthNameArrayKey).size(), 12);
    ASSERT_EQ(list(defaults, kShortMonthNameArrayKey).size(), 12);
    EXPECT_EQ(list(defaults, kMonthNameArrayKey).first(), QString::fromUtf8(c.january));
    ASSERT_EQ(list(defaults, kWeekDayNameArrayKey).size(), 7);
    EXPECT_EQ(list(defaults, kWeekDayNameArrayKey).first(), QString::fromUtf8(c.sunday));
    EXPECT_EQ(list(defaults, kShortWeekDayNameArrayKey).first(), QString::fromUtf8(c.shortSunday));
    // The German time format has no %p, yet both designations must still be present, with AM
    // first.
    ASSERT_EQ(list(defaults, kAMPMDesignationKey).size(), 2);
    EXPECT_EQ(list(defaults, kAMPMDesignationKey).first(), QString::fromLatin1(c.am));
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleDefaultsFromCLibraryTest,
                         ::testing::Values(LocaleCase{"C.UTF-8", "%m/%d/%y", "%A, %B %e, %Y", "%H:%M:%S", "January",
                                                      "Sunday", "Sun", "AM"},
                                           LocaleCase{"de_DE.UTF-8", "%d.%m.%Y", "%A, %e. %B %Y", "%H:%M:%S", "Januar",
                                                      "Sonntag", "So", "AM"},
                                           LocaleCase{"en_US.UTF-8", "%m/%d/%Y", "%A, %B %e, %Y", "%I:%M:%S %p",
                                                      "January", "Sunday", "Sun", "AM"}));

TEST(LocaleDefaultsTest, AnUnknownLocaleGivesNothing)
{
    // The tests that load a locale rely on this empty result to recognise one that is not
    // installed.
    EXPECT_TRUE(localeDefaultsFromCLibrary(QStringLiteral("xx_NOWHERE.UTF-8")).isEmpty());
    // The process's own locale (C.UTF-8 in tests).
    EXPECT_EQ(value(localeDefaultsFromCLibrary(), kTimeFormatStringKey), QStringLiteral("%H:%M:%S"));
}

} // namespace
