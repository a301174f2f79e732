/*
 * Checks how FormatDate turns one fixed instant into text, using the format strings in the user
 * defaults. A test puts formats in a temporary store, calls the function and compares the text, so
 * the store has to be filled before the call. The later tests go below that layer, to
 * formatCalendarDate with an explicit zone and names, and to the lookups of strings and of the
 * current locale. Where no zone is passed in, the expected hours depend on the time zone of the
 * process.
 */
#include "kelmora_kit/cocoa/dates/CFormatDate.h"

#include "kelmora_kit/cocoa/dates/CLocalStrings.h"
#include "kelmora_kit/cocoa/dates/CalendarFormat.h"
#include "kelmora_kit/cocoa/dates/LocaleDefaults.h"
#include "tests/kelmora_kit/TemporaryUserDefaults.h"

#include <QTimeZone>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace kelmora;

// 2026-07-05 (a Sunday) 19:04:09.125 UTC.
const QDateTime kDate(QDate(2026, 7, 5), QTime(19, 4, 9, 125), QTimeZone::utc());

class FormatDateTest : public ::testing::Test {
protected:
    // Overwrites the three format preferences together, so a case in a loop does not inherit a
    // format from the case before it.
    void setFormats(const char* date, const char* shortDate, const char* time)
    {
        auto& store = mDefaults.store();
        store.setObject(QString::fromLatin1(date), QString::fromLatin1(kDateFormatStringKey));
        store.setObject(QString::fromLatin1(shortDate), QString::fromLatin1(kShortDateFormatStringKey));
        store.setObject(QString::fromLatin1(time), QString::fromLatin1(kTimeFormatStringKey));
    }

    // gtest builds a new fixture object for each test, so this store is constructed again before
    // each test body runs.
    kittest::TemporaryUserDefaults mDefaults;
};

TEST_F(FormatDateTest, TimeFormatsFromPreferences)
{
    // The tests run in America/New_York: 15:04:09 EDT.
    const struct {
        const char* time;
        bool seconds;
        // Without seconds, %S is dropped along with the text between it and the conversion before
        // it: "%H.%M.%S" acts as "%H.%M" and gives "15.04". Text after %S stays, which is why "%S
        // s %H" gives " s 15" with its leading space, and why "%I:%M:%S %p" keeps its " %p".
        const char* expected;
    } cases[] = {
        {"%H:%M:%S", true, "15:04:09"},
        {"%H:%M:%S", false, "15:04"},
        {"%I:%M:%S", false, "03:04 PM"}, // 12-hour without %p gets it, and loses ":%S"
        {"%I:%M:%S %p", true, "03:04:09 PM"},
        {"%1I:%M:%S %p", false, "3:04 PM"},
        {"%H.%M.%S", false, "15.04"}, // the separator goes with the seconds
        {"%H.%M.%S", true, "15.04.09"},
        {"%S s %H", false, " s 15"}, // seconds first: nothing before them to take
        {"%H:%M", false, "15:04"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        setFormats("%A, %B %e, %Y", "%m/%d/%y", c.time);
        EXPECT_EQ(FormatDate(kDate, false, true, c.seconds, false), QString::fromLatin1(c.expected));
    }
}

TEST_F(FormatDateTest, DatesAndTheSpaceBetween)
{
    setFormats("%A, %B %e, %Y", "%m/%d/%y", "%H:%M:%S");
    // The flags select, in order, the date, the time, the seconds and the short date format. The
    // joining space appears when both parts are printed, and with neither part the result is
    // empty.
    EXPECT_EQ(FormatDate(kDate, true, true, false, false), QStringLiteral("Sunday, July 5, 2026 15:04"));
    EXPECT_EQ(FormatDate(kDate, true, false, false, true), QStringLiteral("07/05/26"));
    EXPECT_EQ(FormatDate(kDate, true, true, true, true), QStringLiteral("07/05/26 15:04:09"));
    EXPECT_EQ(FormatDate(kDate, false, false, false, false), QString());
}

TEST_F(FormatDateTest, LocalesOfTheCLibrary)
{
    const struct {
        const char* locale;
        const char* expected;
    } cases[] = {
        {"C.UTF-8", "Sunday, July 5, 2026 15:04"},
        {"de_DE.UTF-8", "Sonntag, 5. Juli 2026 15:04"},
        {"en_US.UTF-8", "Sunday, July 5, 2026 03:04 PM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        kittest::TemporaryUserDefaults defaults;
        const QVariantMap locale = localeDefaultsFromCLibrary(QString::fromLatin1(c.locale));
        // An empty map means the locale could not be loaded. The ASSERT ends the test here,
        // because the comparison below would otherwise run on formats that did not come from this
        // locale.
        ASSERT_FALSE(locale.isEmpty()) << "run scripts/bootstrap";
        defaults.store().registerDefaults(locale);
        EXPECT_EQ(FormatDate(kDate, true, true, false, false), QString::fromUtf8(c.expected));
    }
}

TEST_F(FormatDateTest, TimeSeparator)
{
    const struct {
        const char* time;
        // The separator is the text between %S and the conversion before it, so "%H h %M min %S"
        // gives " min " and "%M%S" gives an empty string. A format with no %S, or with %S at its
        // start, gives a colon.
        const char* separator;
    } cases[] = {{"%H:%M:%S", ":"}, {"%H.%M.%S", "."}, {"%H h %M min %S", " min "},
                 {"%H:%M", ":"},    {"%S:%H", ":"},    {"%M%S", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        setFormats("%x", "%x", c.time);
        EXPECT_EQ(TimeSeparatorString(), QString::fromLatin1(c.separator));
    }
}

// FormatDate uses the process's time zone: each zone is tried in a process of its own.
TEST(FormatDateInTimeZone, ThreeZones)
{
    const struct {
        const char* zone;
        const char* expected;
    } cases[] = {
        {"UTC", "Sunday, July 5, 2026 19:04 UTC"},
        {"Asia/Kolkata", "Monday, July 6, 2026 00:34 IST"},
        {"Europe/Berlin", "Sunday, July 5, 2026 21:04 CEST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // EXPECT_EXIT runs this in a child process, so the changed TZ does not reach the other
        // tests. Both paths must end in exit, and a wrong text is printed to stderr first so that
        // the failure report can show it.
        const auto check = [&] {
            ::setenv("TZ", c.zone, 1);
            ::tzset();
            kittest::TemporaryUserDefaults defaults;
            defaults.store().setObject(QStringLiteral("%H:%M:%S %Z"), QString::fromLatin1(kTimeFormatStringKey));
            // Only the time format is set, so the date comes from the locale's own format.
            // Dropping the seconds leaves "%H:%M %Z": for Asia/Kolkata 19:04 plus 5:30 is 00:34 on
            // the next day, which also moves the date to Monday, July 6.
            const QString text = FormatDate(kDate, true, true, false, false);
            if (text != QString::fromLatin1(c.expected)) {
                std::fprintf(stderr, "%s\n", qPrintable(text));
                std::exit(1);
            }
            std::exit(0);
        };
        EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
    }
}

TEST(CalendarFormatTest, EveryConversionInThreeZones)
{
    const CalendarNames names = CalendarNames::fromLocale(localeDefaultsFromCLibrary(QStringLiteral("C.UTF-8")));
    const QString format = QStringLiteral("%a %A %b %B %d %e %F %H %I %j %m %M %p %S %w %y %Y %z %% %q %02I %1m");
    const struct {
        const char* zone;
        const char* expected;
    } cases[] = {
        {"UTC", "Sun Sunday Jul July 05 5 125 19 07 186 07 04 PM 09 0 26 2026 +0000 % %q 07 7"},
        {"Asia/Kolkata", "Mon Monday Jul July 06 6 125 00 12 187 07 34 AM 09 1 26 2026 +0530 % %q 12 7"},
        {"America/St_Johns", "Sun Sunday Jul July 05 5 125 16 04 186 07 34 PM 09 0 26 2026 -0230 % %q 04 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(formatCalendarDate(kDate, format, QTimeZone(c.zone), names), QString::fromLatin1(c.expected));
    }
    // %x, %X and %c print the locale's formats once, never their own conversion again.
    CalendarNames looping = names;
    // Each format refers back to itself, directly or through %c. The inner %x and %c print
    // nothing, so %c gives "05 ", a joining space and "19 ", and %X gives "19 ".
    looping.shortDateFormat = QStringLiteral("%d %x");
    looping.timeFormat = QStringLiteral("%H %c");
    EXPECT_EQ(formatCalendarDate(kDate, QStringLiteral("%c|%X"), QTimeZone::utc(), looping),
              QStringLiteral("05  19 |19 "));
}

TEST(CLocalStringsTest, MessageStringLooksUpOnlyAfterAColon)
{
    EXPECT_EQ(MessageString(QStringLiteral("OK")), QStringLiteral("OK"));
    EXPECT_EQ(MessageString(QStringLiteral(":Cancel")), QStringLiteral("Cancel"));
    // QString treats null and empty strings as equal, so this check and the next accept either
    // one.
    EXPECT_EQ(MessageString(QStringLiteral(":")), QString());
    EXPECT_EQ(MessageString(QString()), QString());
    EXPECT_EQ(LocalString(QStringLiteral("Untranslated")), QStringLiteral("Untranslated"));
    EXPECT_EQ(LocalInfoString(QStringLiteral("NoSuchInfoKey")), QStringLiteral("NoSuchInfoKey"));
}

TEST(CLocalStringsTest, CurrentLocaleHoldsPreferencesOverTheCLibrary)
{
    kittest::TemporaryUserDefaults defaults;
    // With no preference stored, the value comes from the C library's locale. The same key set in
    // the store below then takes precedence.
    EXPECT_EQ(CurrentLocale().value(QString::fromLatin1(kTimeFormatStringKey)).toString(), QStringLiteral("%H:%M:%S"));
    defaults.store().setObject(QStringLiteral("%H.%M"), QString::fromLatin1(kTimeFormatStringKey));
    EXPECT_EQ(CurrentLocale().value(QString::fromLatin1(kTimeFormatStringKey)).toString(), QStringLiteral("%H.%M"));
}

} // namespace
