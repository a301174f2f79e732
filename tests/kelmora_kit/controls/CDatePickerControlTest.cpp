/*
 * Tests a picker for dates, times and durations through its cells: how a format string becomes
 * cells, how values pass between the cells and the stored date, and what stepping a cell does. A
 * test gives a control a fixed locale dictionary, sets it up with a date or a duration, acts on a
 * cell by index and reads back text or value. Indexes count separators as well as fields, and a
 * second setup adds its cells after those of the first. The daylight saving test runs in a process
 * of its own because it changes the time zone.
 */
#include "kelmora_kit/controls/CDatePickerControl.h"

#include "kelmora_kit/cocoa/dates/LocaleDefaults.h"
#include "platform/services/AssertionHandler.h"
#include "platform/services/Beep.h"

#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

using namespace kelmora;

namespace {

// The C library's English names and formats, with the formats a case gives.
QVariantMap locale(const QString& shortDate = QStringLiteral("%m/%d/%y"),
                   const QString& time = QStringLiteral("%H:%M:%S"))
{
    QVariantMap map = localeDefaultsFromCLibrary(QStringLiteral("C.UTF-8"));
    map[QString::fromLatin1(kShortDateFormatStringKey)] = shortDate;
    map[QString::fromLatin1(kTimeFormatStringKey)] = time;
    return map;
}

// The result is in local time, so what it means depends on the time zone of the process.
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// The dictionary is set before a test calls any setup, because the formats chosen there come from
// it.
std::unique_ptr<CDatePickerControl> picker(const QVariantMap& dictionary)
{
    auto control = std::make_unique<CDatePickerControl>();
    control->setLocaleDictionary(dictionary);
    return control;
}

// The cells as "role:places:text" joined by spaces.
std::string cells(const CDatePickerControl& control)
{
    std::string out;
    for (int i = 0; i < control.cellCount(); ++i) {
        if (!out.empty())
            out += ' ';
        // A text may be a colon or empty: "1:0::" is role 1 with no places and the text ":", and
        // "2:0:" has no text.
        out += std::to_string(control.getCellRoleAtIndex(i)) + ':' + std::to_string(control.cellPlacesAtIndex(i)) + ':'
            + control.cellTextAtIndex(i).toStdString();
    }
    return out;
}

struct FormatCase {
    const char* format;
    const char* cells;
};

TEST(DatePickerCells, FormatGivesCellsRolesAndPlaces)
{
    // "5:2:07" is the month 7 in two places, and %1m keeps the two places but drops the zero. A
    // name has 9 places even when it is as short as July. A doubled percent sign gives one as a
    // separator, while the unknown %Q and a lone percent sign at the end give no cell.
    const FormatCase cases[] = {
        {"%m/%d/%Y", "5:2:07 1:0:/ 6:2:05 1:0:/ 3:4:1998 2:0:"},
        {"%m/%d/%y", "5:2:07 1:0:/ 6:2:05 1:0:/ 4:2:98 2:0:"},
        {"%d.%m.%Y", "6:2:05 1:0:. 5:2:07 1:0:. 3:4:1998 2:0:"},
        {"%e %1m %B", "6:2:5 1:0:  5:2:7 1:0:  5:9:July 2:0:"},
        {"%A", "7:9:Sunday 2:0:"},
        {"%I:%M:%S %p", "8:2:03 1:0:: 10:2:04 1:0:: 11:2:09 1:0:  12:2:PM 2:0:"},
        {"%H%%%Q", "9:2:15 1:0:% 2:0:"},
        {"%H%", "9:2:15 2:0:"},
    };
    for (const FormatCase& c : cases) {
        auto control = picker(locale());
        // This Sunday afternoon has one-digit parts, so padding shows, and 15 o'clock shows as 03
        // with PM on a 12-hour clock.
        control->setupWithDate(local(1998, 7, 5, 15, 4, 9), 0, false, false, false, QString());
        // A date setup without fields, then the case's format added.
        control->setupWithFormat(QString::fromLatin1(c.format), false, QString());
        // The first setup leaves one cell, "2:0:"; cutting it and the joining space leaves what
        // the case's format added.
        EXPECT_EQ(cells(*control).substr(std::string("2:0: ").size()), c.cells) << c.format;
    }
}

TEST(DatePickerCells, DurationFormats)
{
    auto days = picker(locale());
    // With days shown, the hour cell holds only what is left over: 2 days and 3 hours give 2 and
    // 03, not 51.
    days->setupWithDuration(2 * 86400 + 3 * 3600 + 4 * 60 + 5, true, true, QString());
    EXPECT_EQ(cells(*days), "13:3:2 1:0:: 9:2:03 1:0:: 10:2:04 1:0:: 11:2:05 2:0:");
    auto hours = picker(locale());
    // Without days the first cell holds all the hours, 50, under a role of its own, and the
    // remaining 60 seconds show as minute 01.
    hours->setupWithDuration(50 * 3600 + 60, false, false, QString());
    EXPECT_EQ(cells(*hours), "14:2:50 1:0:: 10:2:01 2:0:");
}

struct DateFormatCase {
    const char* time;
    // In the rows below 0 leaves the date out, 1 gives the long form with weekday and month name,
    // 3 gives the locale's short date, and 7 gives nothing but the space before the time.
    int includingDate;
    bool century, withTime, seconds;
    const char* format;
};

TEST(DatePickerCells, FormatForDateFromTheLocale)
{
    // Leaving out seconds also removes the separator before them, so "%I:%M:%S" becomes "%I:%M";
    // as a 12-hour format it then gains " %p". One that has %p already gets no second one. Asking
    // for the century turns %y into %Y.
    const DateFormatCase cases[] = {
        {"%H:%M:%S", 3, false, false, false, "%m/%d/%y"},
        {"%H:%M:%S", 3, true, false, false, "%m/%d/%Y"},
        {"%H:%M:%S", 3, false, true, false, "%m/%d/%y %H:%M"},
        // C.UTF-8 has designations, but a 24-hour clock takes none.
        {"%H:%M:%S", 0, false, true, true, "%H:%M:%S"},
        {"%I:%M:%S", 0, false, true, false, "%I:%M %p"},
        {"%I:%M:%S %p", 0, false, true, true, "%I:%M:%S %p"},
        {"%I:%M:%S %p", 0, false, true, false, "%I:%M %p"},
        {"%1I.%S", 0, false, true, false, "%1I %p"},
        {"%H:%M:%S", 1, false, false, false, "%A, %B %e, %Y"},
        {"%H:%M:%S", 7, false, true, false, " %H:%M"},
    };
    for (const DateFormatCase& c : cases) {
        auto control = picker(locale(QStringLiteral("%m/%d/%y"), QString::fromLatin1(c.time)));
        EXPECT_EQ(control->formatForDate(c.includingDate, c.century, c.withTime, c.seconds).toStdString(), c.format)
            << c.time << " " << c.includingDate;
    }
}

// The locale's format already contains %p, so exactly one designation cell must result, with or
// without seconds.
TEST(DatePickerCells, TwelveHourFormatWithDesignationBuildsOneField)
{
    for (bool seconds : {false, true}) {
        auto control = picker(locale(QStringLiteral("%m/%d/%y"), QStringLiteral("%I:%M:%S %p")));
        control->setupWithDate(local(2026, 7, 5, 15, 0), 0, false, true, seconds, QString());
        int designations = 0;
        for (int i = 0; i < control->cellCount(); ++i)
            designations += control->getCellRoleAtIndex(i) == kDatePickerAMPMRole;
        EXPECT_EQ(designations, 1) << seconds;
    }
}

TEST(DatePickerSync, KeepsTheCenturyAndTheHour)
{
    // 1998 shown with two digits stays 1998 through syncs and edits of other fields.
    auto old = picker(locale());
    old->setupWithDate(local(1998, 3, 14), 3, false, false, false, QString());
    old->syncDateToFields();
    old->syncFieldsToDate();
    old->syncDateToFields();
    EXPECT_EQ(old->date(), local(1998, 3, 14));
    old->offsetFieldAtIndex(2, 1); // the day
    EXPECT_EQ(old->date(), local(1998, 3, 15));

    // 15:00 in C.UTF-8's formats: no designation field, so no hour is counted twice.
    const QVariantMap c = localeDefaultsFromCLibrary(QStringLiteral("C.UTF-8"));
    auto afternoon = picker(c);
    afternoon->setupWithDate(local(2026, 7, 5, 15, 0, 0), 3, false, true, true, QString());
    // Several rounds let an error of some hours per round add up instead of passing unseen.
    for (int i = 0; i < 3; ++i) {
        afternoon->syncDateToFields();
        afternoon->syncFieldsToDate();
    }
    EXPECT_EQ(afternoon->date(), local(2026, 7, 5, 15, 0, 0));

    // A 12-hour clock: the hour comes from the field and the designation, in either order.
    for (const QString& time : {QStringLiteral("%I:%M %p"), QStringLiteral("%p %I:%M")}) {
        auto twelve = picker(locale(QStringLiteral("%m/%d/%y"), time));
        // 15:30 shows as 03, 30 and PM, so the hour can be restored only from both cells together.
        // With %p first, the designation is read before the hour it applies to.
        twelve->setupWithDate(local(2026, 7, 5, 15, 30), 0, false, true, false, QString());
        twelve->syncDateToFields();
        twelve->syncFieldsToDate();
        EXPECT_EQ(twelve->date(), local(2026, 7, 5, 15, 30)) << time.toStdString();
        twelve->setupWithFormat(QString(), false, QString());
        twelve->setDate(local(2026, 7, 5, 0, 30));
        twelve->syncDateToFields();
        EXPECT_EQ(twelve->date(), local(2026, 7, 5, 0, 30)) << "12 AM is midnight";
    }
}

struct StepCase {
    const char* name;
    const char* format;
    QDateTime start;
    // Index among the cells of the format, separators included: in "%m/%d/%Y" the month is 0, the
    // day 2 and the year 4.
    int field;
    int delta;
    QDateTime expected; // the start itself when refused
};

TEST(DatePickerStep, Table)
{
    // A month step keeps the day if the new month has it and otherwise takes its last day: January
    // 31 gives February 28, or 29 in 2024. A two-digit year stays in its century, so 1999 goes to
    // 1900, while a four-digit year is refused below 1000 and above 9999.
    const StepCase cases[] = {
        {"day carries into the month", "%m/%d/%Y", local(2026, 1, 31), 2, 1, local(2026, 2, 1)},
        {"month from the 31st clamps", "%m/%d/%Y", local(2026, 1, 31), 0, 1, local(2026, 2, 28)},
        {"month from the 31st, leap year", "%m/%d/%Y", local(2024, 1, 31), 0, 1, local(2024, 2, 29)},
        {"month back from the 31st", "%m/%d/%Y", local(2026, 3, 31), 0, -1, local(2026, 2, 28)},
        {"month carries into the year", "%m/%d/%Y", local(2026, 12, 5), 0, 1, local(2027, 1, 5)},
        {"year 9999 refused", "%m/%d/%Y", local(9999, 6, 1), 4, 1, local(9999, 6, 1)},
        {"year 1000 back refused", "%m/%d/%Y", local(1000, 6, 1), 4, -1, local(1000, 6, 1)},
        {"two digits wrap up in the century", "%m/%d/%y", local(2099, 6, 1), 4, 1, local(2000, 6, 1)},
        {"two digits wrap down in the century", "%m/%d/%y", local(2000, 6, 1), 4, -1, local(2099, 6, 1)},
        {"two digits keep 1998", "%m/%d/%y", local(1998, 6, 1), 4, 1, local(1999, 6, 1)},
        {"1999 wraps to 1900", "%m/%d/%y", local(1999, 6, 1), 4, 1, local(1900, 6, 1)},
        {"hour carries into the day", "%H:%M", local(2026, 7, 5, 23, 30), 0, 1, local(2026, 7, 6, 0, 30)},
        {"designation is twelve hours", "%I:%M %p", local(2026, 7, 5, 9, 0), 4, 1, local(2026, 7, 5, 21, 0)},
        {"minute back across midnight", "%H:%M", local(2026, 7, 5, 0, 0), 2, -1, local(2026, 7, 4, 23, 59)},
        {"weekday steps days", "%A %d", local(2026, 7, 5), 0, 1, local(2026, 7, 6)},
        {"separator steps nothing", "%H:%M", local(2026, 7, 5, 1, 2), 1, 1, local(2026, 7, 5, 1, 2)},
        {"no field", "%H:%M", local(2026, 7, 5, 1, 2), kDatePickerNoField, 1, local(2026, 7, 5, 1, 2)},
    };
    for (const StepCase& c : cases) {
        auto control = picker(locale());
        // Stores the start date while asking for neither date nor time fields, so the stepper is
        // the only cell before the case's own.
        control->setupWithDate(c.start, 0, false, false, false, QString());
        control->setupWithFormat(QString::fromLatin1(c.format), false, QString());
        // The fields of the second setup follow the stepper of the first: index past it.
        const int offset = c.field == kDatePickerNoField ? 0 : 1;
        // kDatePickerNoField is passed on unchanged, because adding one would turn it into a
        // different index.
        control->offsetFieldAtIndex(c.field + offset, c.delta);
        EXPECT_EQ(control->date(), c.expected) << c.name;
    }
}

TEST(DatePickerStep, DurationLimits)
{
    auto days = picker(locale());
    days->setupWithDuration(999 * 86400.0, true, false, QString());
    // Day 1000 would not fit the three places of the day cell, so the step is refused and the
    // duration stays as it was.
    days->offsetFieldAtIndex(0, 1);
    EXPECT_EQ(days->duration(), 999 * 86400.0);
    days->offsetFieldAtIndex(2, 1); // an hour more is still day 999
    EXPECT_EQ(days->duration(), 999 * 86400.0 + 3600);
    days->setDuration(0);
    // Cell 4 is the minutes. A step below zero is refused and does not borrow from the days or
    // hours.
    days->offsetFieldAtIndex(4, -1);
    EXPECT_EQ(days->duration(), 0.0);

    auto hours = picker(locale());
    hours->setupWithDuration(99 * 3600.0 + 59 * 60, false, false, QString());
    EXPECT_EQ(hours->cellTextAtIndex(0), QStringLiteral("99"));
    // One minute after 99:59 would need 100 hours in a cell of two places, so this is refused too.
    hours->offsetFieldAtIndex(2, 1);
    EXPECT_EQ(hours->duration(), 99 * 3600.0 + 59 * 60);
    // Stepping the hour leaves the minutes alone: 99:59 becomes 98:59.
    hours->offsetFieldAtIndex(0, -1);
    EXPECT_EQ(hours->duration(), 98 * 3600.0 + 59 * 60);
}

// The setup call decides whether a control holds a date or a duration; reading or setting the
// other kind raises an assertion as an exception.
TEST(DatePickerStep, ModeChecksGoToTheAssertionHandler)
{
    auto control = picker(locale());
    control->setupWithDate(local(2026, 1, 1), 3, false, false, false, QString());
    // Caught by hand because the source and line it carries are compared; for the other calls the
    // type is enough.
    try {
        (void)control->duration();
        FAIL() << "no assertion";
    } catch (const platform::InternalInconsistency& e) {
        EXPECT_EQ(e.source(), QStringLiteral("cocoa/CDatePickerControl"));
        EXPECT_EQ(e.line(), 673);
    }
    EXPECT_THROW(control->setDuration(1), platform::InternalInconsistency);
    auto duration = picker(locale());
    duration->setupWithDuration(1, false, false, QString());
    EXPECT_THROW((void)duration->date(), platform::InternalInconsistency);
    EXPECT_THROW(duration->setDate(local(2026, 1, 1)), platform::InternalInconsistency);
}

// Europe/Berlin springs forward at 02:00 on 2026-03-29 and falls back at 03:00 on 2026-10-25.
TEST(DatePickerStep, AcrossDaylightSavingChanges)
{
    // The body must end the process, as the exit check below expects, and so the changed TZ never
    // reaches the other tests.
    const auto check = [] {
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
        const auto step = [](const QDateTime& start, const char* format, int field, int delta) {
            CDatePickerControl control;
            control.setLocaleDictionary(locale());
            control.setupWithDate(start, 0, false, false, false, QString());
            control.setupWithFormat(QString::fromLatin1(format), false, QString());
            // One is added to pass over the stepper of the first setup.
            control.offsetFieldAtIndex(field + 1, delta);
            return control.date();
        };
        bool ok = true;
        // Reports a mismatch and goes on, so one run shows all of them. The result travels in a
        // flag because a failed assertion in the child process would not be counted by the parent.
        const auto expect = [&ok](const QDateTime& got, const QDateTime& want, const char* what) {
            if (got != want) {
                std::fprintf(stderr, "%s: %s\n", what, qPrintable(got.toString(Qt::ISODate)));
                ok = false;
            }
        };
        const QDate spring(2026, 3, 29);
        // A day step keeps the wall clock; midnight stays midnight across the change.
        expect(step(QDate(2026, 3, 28).startOfDay(), "%m/%d/%Y", 2, 1), spring.startOfDay(), "midnight +1 day");
        // The night between is an hour short, so adding 24 hours would give 13:00 instead of noon.
        expect(step(local(2026, 3, 28, 12, 0), "%d %H", 0, 1), local(2026, 3, 29, 12, 0), "noon +1 day");
        // The day's 02:30 does not exist: the step lands an hour later.
        expect(step(local(2026, 3, 28, 2, 30), "%d %H", 0, 1), local(2026, 3, 29, 3, 30), "02:30 +1 day");
        // An hour step is an hour of elapsed time.
        expect(step(local(2026, 3, 29, 1, 30), "%d %H", 2, 1), local(2026, 3, 29, 3, 30), "01:30 +1 hour");
        // Here the two noons are 25 hours apart.
        expect(step(local(2026, 10, 25, 12, 0), "%d %H", 0, -1), local(2026, 10, 24, 12, 0), "autumn -1 day");
        // October 25 lasts 25 hours, so adding 24 hours would stop at 23:00 on the same day.
        expect(step(QDate(2026, 10, 25).startOfDay(), "%m/%d/%Y", 2, 1), QDate(2026, 10, 26).startOfDay(),
               "autumn midnight +1 day");
        // The exit code carries the verdict to the parent, which expects 0.
        std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

} // namespace
