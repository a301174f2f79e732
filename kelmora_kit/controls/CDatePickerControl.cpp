/*
 * Shows a date or a duration as a row of fields built from a format string, with one line edit
 * that moves over the field being edited and a stepper that acts on the field marked by the caret.
 * A setup call chooses the mode, stores the value and lays out the cells. The value is held twice,
 * as mDate or mDuration and as integers in the cells: syncDateToFields carries cells to value,
 * syncFieldsToDate value to cells, and finishing an edit runs both in that order. Layout
 * rectangles count y up from the bottom; flipped() turns them into widget coordinates.
 */
#include "kelmora_kit/controls/CDatePickerControl.h"

#include "kelmora_kit/cocoa/dates/CFormatDate.h"
#include "kelmora_kit/cocoa/dates/CLocalStrings.h"
#include "kelmora_kit/cocoa/dates/CTimeIntervals.h"
#include "kelmora_kit/cocoa/dates/CalendarFormat.h"
#include "kelmora_kit/cocoa/drawing/CImageEffects.h"
#include "kelmora_kit/cocoa/strings/CFixedIntFormatter.h"
#include "kelmora_kit/cocoa/strings/CFixedStringSetFormatter.h"
#include "kelmora_kit/cocoa/strings/CStringTrimming.h"
#include "kelmora_kit/cocoa/strings/CStringUtilities.h"
#include "kelmora_kit/cocoa/strings/FormatterLineEditAdaptor.h"
#include "platform/geometry/QtGeometry.h"
#include "platform/graphics/PaintEventContext.h"
#include "platform/nib/NibClassRegistry.h"
#include "platform/services/AssertionHandler.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

using namespace kelmora;

namespace {

const platform::NibClassRegistration<CDatePickerControl> sRegistration;

constexpr const char* kSource = "cocoa/CDatePickerControl";
constexpr int kFieldsY = 9; // the fields stand on the caret strip
constexpr int kBezelHeight = 22;
constexpr int kStepperY = 4;
const QSize kStepperSize(15, 22);
// Both limits have four digits, the width of the year field; offsetFieldAtIndex refuses to step a
// date outside them.
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 9999;
constexpr int kSecondsPerDay = 86400;
constexpr int kMostDurationDays = 999;
constexpr int kMostDurationHours = 99;
const QColor kGray(128, 128, 128);

// Division that rounds down, where C++ rounds towards zero: 1 is taken off when there is a
// remainder and the signs differ. So -1 / 86400 gives -1, and a second before midnight belongs to
// the day before.
int floorDiv(long long a, long long b)
{
    return static_cast<int>(a / b - ((a % b != 0) && ((a < 0) != (b < 0))));
}
// The remainder that goes with floorDiv, from 0 to b - 1 for a positive b: -1 and 86400 give
// 86399.
int floorMod(long long a, long long b)
{
    return static_cast<int>(a - static_cast<long long>(floorDiv(a, b)) * b);
}

// The local instant of a day and a wall-clock time of day in seconds. A time in a gap of the
// local clock moves forward by the gap, counted from the day's first moment, never from an
// invalid midnight; a day the zone skipped gives the first moment after it.
QDateTime localDateTime(QDate day, int secondsOfDay)
{
    const QTime time = QTime::fromMSecsSinceStartOfDay(secondsOfDay * 1000);
    const QDateTime exact(day, time);
    // In a gap the result may be invalid or may hold a shifted time, so date and time are also
    // compared with what was asked for.
    if (exact.isValid() && exact.date() == day && exact.time() == time)
        return exact;
    const QDateTime first = day.startOfDay();
    if (!first.isValid()) {
        // The whole day lies in a gap (a zone that skipped a date): the first moment after it.
        for (QDate next = day.addDays(1); next <= day.addDays(7); next = next.addDays(1))
            if (const QDateTime after = next.startOfDay(); after.isValid())
                return after;
        return first;
    }
    // With the clock going from 02:00 to 03:00, 02:30 is 9000 seconds after a day start of 00:00,
    // and 9000 elapsed seconds end at 03:30.
    return first.addSecs(secondsOfDay - first.time().msecsSinceStartOfDay() / 1000);
}

// The calendar's date from components, carrying values outside their ranges into larger units.
QDateTime composeLocal(int year, int month, int day, long long secondsOfDay)
{
    // Months are counted from year 0 so that an overflow carries into the year: month 13 of 2024
    // is 2024 * 12 + 12 = 24300, which gives 2025 and, with remainder 0, January.
    const long long months = static_cast<long long>(year) * 12 + (month - 1);
    const QDate first(floorDiv(months, 12), floorMod(months, 12) + 1, 1);
    // Days are added to the first of the month, as a QDate made with a day the month lacks would
    // be invalid: 31 April is 1 April plus 30 days, so 1 May.
    const QDate date = first.addDays(static_cast<long long>(day) - 1 + floorDiv(secondsOfDay, kSecondsPerDay));
    return localDateTime(date, floorMod(secondsOfDay, kSecondsPerDay));
}

int secondsOfDay(const QTime& time)
{
    return time.msecsSinceStartOfDay() / 1000;
}

bool containsTwelveHourClock(const QString& format)
{
    for (const CalendarFormatPiece& piece : calendarFormatPieces(format))
        if (piece.conversion == u'I')
            return true;
    return false;
}

} // namespace

// One element of the row. A field has a formatter and an integer value whose meaning depends on
// the role; a separator has only text; the stepper has neither and is drawn by its role.
struct CDatePickerControl::Cell {
    CDatePickerCellRole role = kDatePickerLiteralRole;
    QRect frame;  // layout coordinates
    QString text; // separators
    std::unique_ptr<Formatter> formatter;
    // Points at the object that formatter owns when that is a set of strings, and is null in other
    // cells; it must not be deleted on its own.
    CFixedStringSetFormatter* choices = nullptr;
    int places = 0;
    bool editable = false;
    bool rightAligned = false;
    int value = 0;

    QString shownText() const
    {
        if (!formatter)
            return text;
        return formatter->stringForObjectValue(value).value_or(QString());
    }
};

// Makes the one line edit that serves all fields; it stays hidden until editField places it over a
// cell. Qt calls the filter installed last first, so this control sees the keys before any filter
// installed on the editor earlier.
CDatePickerControl::CDatePickerControl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    mFieldEditor = new QLineEdit(this);
    mFieldEditor->setObjectName(QStringLiteral("fieldEditor"));
    mFieldEditor->setFrame(false);
    mFieldEditor->setFocusPolicy(Qt::ClickFocus);
    mFieldEditor->setTextMargins(0, 0, 0, 0);
    mFieldEditor->hide();
    mAdaptor = new FormatterLineEditAdaptor(mFieldEditor, nullptr);
    mAdaptor->setEndsEditing(false);
    connect(mAdaptor, &FormatterLineEditAdaptor::textAccepted, this, &CDatePickerControl::fieldEdited);
    mFieldEditor->installEventFilter(this);
}

// Defined at this point because destroying the cells needs the complete Cell type.
CDatePickerControl::~CDatePickerControl() = default;

// Only stores the dictionary: formats and names are read during setup, so it has to come before
// the setup call.
void CDatePickerControl::setLocaleDictionary(const QVariantMap& locale)
{
    mLocale = locale;
    mHasLocale = true;
}

// Builds the format that setupWithFormat parses. An includingDate of 1 or 2 takes the locale's
// dateFormat, 3 its shortDateFormat and 0 none; 2 differs from 1 only in setupWithDate, which then
// asks for abbreviated names.
QString CDatePickerControl::formatForDate(int includingDate, bool century, bool includingTime, bool seconds) const
{
    const CalendarNames names = CalendarNames::fromLocale(mHasLocale ? mLocale : CurrentLocale());
    QString format;
    switch (includingDate) {
    case 1:
    case 2:
        format = names.dateFormat;
        break;
    case 3:
        format = names.shortDateFormat;
        if (century)
            SearchAndReplace(format, QStringLiteral("%y"), QStringLiteral("%Y"));
        break;
    default:
        break;
    }
    if (!includingTime)
        return format;
    if (includingDate != 0)
        format += u' ';
    QString time = names.timeFormat;
    if (!seconds) {
        const qsizetype minute = time.indexOf(QStringLiteral("%M"));
        if (minute >= 0) {
            // Everything after the minutes goes: "%I:%M:%S %p" becomes "%I:%M". A designation lost
            // here is put back below.
            time.truncate(minute + 2);
        } else {
            // No minutes to cut after: drop the seconds and the separator before them.
            const qsizetype second = time.indexOf(QStringLiteral("%S"));
            if (second >= 0) {
                qsizetype from = second;
                // For "%H:%S" this steps back over the colon and stops at the H, so "%H" remains.
                while (from > 0 && time.at(from - 1) != u'%' && !time.at(from - 1).isLetterOrNumber())
                    --from;
                time.remove(from, second + 2 - from);
            }
        }
    }
    // The designation belongs to a 12-hour clock only: beside %H it would count the hour twice.
    const bool visible = std::any_of(names.ampm.begin(), names.ampm.end(), IsVisibleString);
    if (visible && containsTwelveHourClock(time) && !time.contains(QStringLiteral("%p")))
        time += QStringLiteral(" %p");
    return format + time;
}

// The date is stored before the layout because setupWithFormat ends by filling the cells from it.
void CDatePickerControl::setupWithDate(const QDateTime& date, int includingDate, bool century, bool includingTime,
                                       bool seconds, const QString& label)
{
    mIsDuration = false;
    mDate = date;
    setupWithFormat(formatForDate(includingDate, century, includingTime, seconds), includingDate == 2, label);
}

// With days the hours field is %H, the hour within the day; without them it is %J, which counts
// all hours. 93780 seconds show as 1, 2 and 3 in the first form and as 26 and 3 in the second.
void CDatePickerControl::setupWithDuration(double seconds, bool includingDays, bool includingSeconds,
                                           const QString& label)
{
    mIsDuration = true;
    mDurationIncludesDays = includingDays;
    mDuration = seconds;
    const QString separator = TimeSeparatorString();
    QString format = includingDays
        ? QStringLiteral("%D") + separator + QStringLiteral("%H") + separator + QStringLiteral("%M")
        : QStringLiteral("%J") + separator + QStringLiteral("%M");
    if (includingSeconds)
        format += separator + QStringLiteral("%S");
    setupWithFormat(format, false, label);
}

// Takes ownership of the cell, keeps the size its caller gave it and puts it at the cursor, which
// then moves to the cell's right edge. The frame is copied because the pointer is empty after the
// move.
QRect CDatePickerControl::addCell(std::unique_ptr<Cell> cell, QRect& cursor)
{
    cell->frame = QRect(cursor.topLeft(), cell->frame.size());
    const QRect frame = cell->frame;
    cursor.moveLeft(frame.x() + frame.width());
    mCells.push_back(std::move(cell));
    return frame;
}

// Adds a number field that starts at min. It is as wide as that many zeros in the font of the
// moment, so the row does not shift as the value changes.
void CDatePickerControl::addIntCell(QRect& cursor, int places, int min, int max, bool leadingZero,
                                    CDatePickerCellRole role)
{
    auto cell = std::make_unique<Cell>();
    cell->role = role;
    cell->places = places;
    cell->editable = true;
    cell->rightAligned = true;
    cell->formatter = std::make_unique<CFixedIntFormatter>(places, min, max, leadingZero, true);
    cell->value = min;
    const QFontMetrics metrics(font());
    const QSize size = metrics.size(Qt::TextSingleLine, QStringLiteral("0000000000").left(places));
    cell->frame.setSize(QSize(size.width(), size.height() + 1));
    addCell(std::move(cell), cursor);
}

// Adds a field that shows one of a fixed set of names. min is the value of the first name: 1 for
// months, to match QDate's month numbers, and 0 for weekdays and the AM/PM pair. The widest name
// sets the width.
void CDatePickerControl::addStringCell(QRect& cursor, const QStringList& choices, int min, bool editable,
                                       CDatePickerCellRole role)
{
    auto cell = std::make_unique<Cell>();
    cell->role = role;
    cell->editable = editable;
    auto formatter = std::make_unique<CFixedStringSetFormatter>(choices, min);
    cell->choices = formatter.get();
    cell->places = static_cast<int>(formatter->places());
    cell->formatter = std::move(formatter);
    cell->value = min;
    const QFontMetrics metrics(font());
    QSize size(0, metrics.height());
    for (const QString& choice : choices)
        size = size.expandedTo(metrics.size(Qt::TextSingleLine, choice));
    cell->frame.setSize(QSize(size.width(), size.height() + 1));
    addCell(std::move(cell), cursor);
}

void CDatePickerControl::addSeparatorCell(QRect& cursor, const QString& text)
{
    auto cell = std::make_unique<Cell>();
    cell->text = text;
    const QSize size = QFontMetrics(font()).size(Qt::TextSingleLine, text);
    cell->frame.setSize(QSize(size.width(), size.height() + 1));
    addCell(std::move(cell), cursor);
}

void CDatePickerControl::setupStepperCell(int x)
{
    auto cell = std::make_unique<Cell>();
    cell->role = kDatePickerStepperRole;
    cell->frame = QRect(QPoint(x, kStepperY), kStepperSize);
    mStepperIndex = cellCount();
    mCells.push_back(std::move(cell));
}

void CDatePickerControl::setupWithFormat(const QString& format, bool abbreviate, const QString& label)
{
    const CalendarNames names = CalendarNames::fromLocale(mHasLocale ? mLocale : CurrentLocale());
    QStringList ampm;
    for (const QString& designation : names.ampm)
        ampm << TrimWhitespaceFromStart(designation);

    mBezelRect = QRect(QPoint(0, 0), size());
    QRect cursor(0, kFieldsY, 0, 0);
    if (!label.isEmpty()) {
        addSeparatorCell(cursor, label);
        cursor.moveLeft(cursor.x() + 5);
    }
    // The label stays outside the bezel, which starts 5 pixels after it, or at 0 without one; the
    // first field stands 2 pixels further in.
    mBezelRect.setLeft(cursor.x());
    cursor.moveLeft(cursor.x() + 2);

    for (qsizetype i = 0; i < format.size();) {
        const qsizetype percent = format.indexOf(u'%', i);
        const qsizetype literalEnd = percent < 0 ? format.size() : percent;
        if (literalEnd > i)
            addSeparatorCell(cursor, format.mid(i, literalEnd - i));
        if (percent < 0)
            break;
        qsizetype j = percent + 1;
        while (j < format.size() && format.at(j).isDigit())
            ++j;
        if (j >= format.size())
            break;
        const bool width = j > percent + 1;
        const QChar conversion = format.at(j);
        i = j + 1;
        switch (conversion.unicode()) {
        case u'%':
            addSeparatorCell(cursor, QStringLiteral("%"));
            break;
        case u'Y':
            addIntCell(cursor, 4, kFirstYear, kLastYear, false, kDatePickerYearRole);
            break;
        case u'y':
            addIntCell(cursor, 2, 0, 99, true, kDatePickerYearInCenturyRole);
            break;
        case u'm':
            addIntCell(cursor, 2, 1, 12, !width, kDatePickerMonthRole);
            break;
        case u'B':
        case u'b':
            addStringCell(cursor, abbreviate ? names.shortMonths : names.months, 1, true, kDatePickerMonthRole);
            break;
        case u'd':
            addIntCell(cursor, 2, 1, 31, true, kDatePickerDayRole);
            break;
        case u'e':
            addIntCell(cursor, 2, 1, 31, false, kDatePickerDayRole);
            break;
        case u'A':
        case u'a':
            // Not editable, as the weekday follows from the date; the caret can still be set on
            // it, and the stepper then moves the date by days.
            addStringCell(cursor, abbreviate ? names.shortWeekdays : names.weekdays, 0, false, kDatePickerWeekdayRole);
            break;
        case u'I':
            addIntCell(cursor, 2, 1, 12, !width, kDatePickerHour12Role);
            break;
        case u'H':
            addIntCell(cursor, 2, 0, 23, !width, kDatePickerHour24Role);
            break;
        case u'M':
            addIntCell(cursor, 2, 0, 59, true, kDatePickerMinuteRole);
            break;
        case u'S':
            addIntCell(cursor, 2, 0, 59, true, kDatePickerSecondRole);
            break;
        case u'p':
            addStringCell(cursor, ampm, 0, true, kDatePickerAMPMRole);
            break;
        case u'D':
            addIntCell(cursor, 3, 0, kMostDurationDays, false, kDatePickerDurationDaysRole);
            break;
        case u'J':
            addIntCell(cursor, 2, 0, kMostDurationHours, false, kDatePickerDurationHoursRole);
            break;
        default:
            break;
        }
    }

    // Top edge kept, bottom raised by 7, right edge past the fields, 22 high (y up).
    mBezelRect.setTop(mBezelRect.top() + 7);
    // The bezel reaches 2 pixels past the last field; 1 comes off because QRect's right edge is
    // the last column inside it. The stepper starts at 3, which leaves a gap of one pixel.
    mBezelRect.setRight(cursor.x() + 2 - 1);
    mBezelRect.setHeight(kBezelHeight);
    setupStepperCell(cursor.x() + 3);

    syncFieldsToDate();
    setupCaret();
    sizeToFit();
}

// Unites the cell frames and the bezel from the origin on, so the caret strip is included. With a
// small font the bezel decides the height: it covers 7 to 28, so the control is 29 high.
void CDatePickerControl::sizeToFit()
{
    QRect all(0, 0, 1, 1);
    for (const auto& cell : mCells)
        all = all.united(cell->frame);
    all = all.united(mBezelRect);
    all.setTop(0);
    mLayoutHeight = all.bottom() + 1;
    mSize = QSize(all.right() + 1, mLayoutHeight);
    resize(mSize);
    setMinimumSize(mSize);
    updateGeometry();
    update();
}

QSize CDatePickerControl::sizeHint() const
{
    return mSize.isValid() && !mSize.isEmpty() ? mSize : QSize(100, 29);
}

// Mirrors a rectangle between y up and y down. At a layout height of 29 the bezel at y 7, 22 high,
// goes to 0, and the caret strip at 0, 9 high, to 20.
QRect CDatePickerControl::flipped(const QRect& r) const
{
    return QRect(r.x(), mLayoutHeight - (r.y() + r.height()), r.width(), r.height());
}

QDateTime CDatePickerControl::date() const
{
    if (mIsDuration)
        platform::AssertionHandler::handleFailure(kSource, 667, "date", QString());
    return mDate;
}

// An invalid date is stored as well, but the fields keep the values they had.
void CDatePickerControl::setDate(const QDateTime& date)
{
    if (mIsDuration)
        platform::AssertionHandler::handleFailure(kSource, 179, "setDate", QString());
    mDate = date;
    syncFieldsToDate();
}

double CDatePickerControl::duration() const
{
    if (!mIsDuration)
        platform::AssertionHandler::handleFailure(kSource, 673, "duration", QString());
    return mDuration;
}

// Does not check the range; offsetFieldAtIndex applies the limits before it calls this.
void CDatePickerControl::setDuration(double duration)
{
    if (!mIsDuration)
        platform::AssertionHandler::handleFailure(kSource, 187, "setDuration", QString());
    mDuration = duration;
    syncFieldsToDate();
}

CDatePickerCellRole CDatePickerControl::getCellRoleAtIndex(int index) const
{
    return index >= 0 && index < cellCount() ? mCells[index]->role : 0;
}

bool CDatePickerControl::getCellEditableAtIndex(int index) const
{
    return index >= 0 && index < cellCount() && mCells[index]->editable;
}

QRect CDatePickerControl::cellRectAtIndex(int index) const
{
    return index >= 0 && index < cellCount() ? flipped(mCells[index]->frame) : QRect();
}

QString CDatePickerControl::cellTextAtIndex(int index) const
{
    return index >= 0 && index < cellCount() ? mCells[index]->shownText() : QString();
}

int CDatePickerControl::cellPlacesAtIndex(int index) const
{
    return index >= 0 && index < cellCount() ? mCells[index]->places : 0;
}

int CDatePickerControl::cellIntValueAtIndex(int index) const
{
    return index >= 0 && index < cellCount() ? mCells[index]->value : 0;
}

QRect CDatePickerControl::bezelRect() const
{
    return flipped(mBezelRect);
}

QRect CDatePickerControl::caretStripRect() const
{
    return flipped(QRect(0, 0, mSize.width(), kFieldsY));
}

int CDatePickerControl::firstEditableFieldIndex() const
{
    return nextEditableFieldIndex(-1, 1);
}

// The search starts beside from, not at it, so -1 finds the first field and cellCount() with step
// -1 the last. The step must not be 0.
int CDatePickerControl::nextEditableFieldIndex(int from, int step) const
{
    for (int i = from + step; i >= 0 && i < cellCount(); i += step)
        if (mCells[i]->editable)
            return i;
    return kDatePickerNoField;
}

void CDatePickerControl::setupCaret()
{
    const int first = firstEditableFieldIndex();
    mCaretFieldIndex = first == kDatePickerNoField ? 0 : first;
}

// Computes the stored value from the cells. In a duration, parts without a field count as 0: 3725
// seconds shown as 1 and 2 without a seconds field come back as 3720.
void CDatePickerControl::syncDateToFields()
{
    if (mIsDuration) {
        int days = 0, hours = 0, minutes = 0, seconds = 0;
        for (const auto& cell : mCells) {
            switch (cell->role) {
            case kDatePickerDurationDaysRole:
                days = cell->value;
                break;
            case kDatePickerHour24Role:
            case kDatePickerDurationHoursRole:
                hours = cell->value;
                break;
            case kDatePickerMinuteRole:
                minutes = cell->value;
                break;
            case kDatePickerSecondRole:
                seconds = cell->value;
                break;
            default:
                break;
            }
        }
        mDuration = TimeIntervalFromDaysHoursMinutesSeconds(days, hours, minutes, seconds);
        return;
    }
    if (!mDate.isValid())
        return;
    // The current local date and time are the starting values, so parts without a field, such as
    // the time in a date-only control, are kept.
    const QDateTime local = mDate.toLocalTime();
    int year = local.date().year(), month = local.date().month(), day = local.date().day();
    int hour = local.time().hour(), minute = local.time().minute(), second = local.time().second();
    int hour12 = -1;
    bool pm = hour >= 12;
    // All fields first: the hour of a 12-hour clock needs the designation, wherever it stands.
    for (const auto& cell : mCells) {
        switch (cell->role) {
        case kDatePickerYearRole:
            year = cell->value;
            break;
        case kDatePickerYearInCenturyRole:
            // The date's own century: 1998 shown as 98 stays 1998.
            year = floorDiv(year, 100) * 100 + cell->value;
            break;
        case kDatePickerMonthRole:
            month = cell->value;
            break;
        case kDatePickerDayRole:
            day = cell->value;
            break;
        case kDatePickerHour24Role:
            hour = cell->value;
            break;
        case kDatePickerHour12Role:
            hour12 = cell->value;
            break;
        case kDatePickerAMPMRole:
            pm = cell->value == 1;
            break;
        case kDatePickerMinuteRole:
            minute = cell->value;
            break;
        case kDatePickerSecondRole:
            second = cell->value;
            break;
        default:
            break;
        }
    }
    // 12 counts as 0 before the half day is added: 12 AM gives 0, 12 PM gives 12 and 1 PM gives
    // 13. Without a 12-hour field hour12 is still -1 and the hour stands.
    if (hour12 >= 0)
        hour = hour12 % 12 + (pm ? 12 : 0);
    const long long sod = static_cast<long long>(hour) * 3600 + minute * 60 + second;
    // A day the month lacks carries over: when the month of 31 January 2023 is changed to 2, this
    // gives 3 March.
    const QDateTime composed = composeLocal(year, month, day, sod);
    mDate = composed.addMSecs(local.time().msec());
}

// Writes the stored value into the cells. An invalid date leaves them unchanged, as does a role
// the switch does not name.
void CDatePickerControl::syncFieldsToDate()
{
    const QDateTime local = mDate.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    for (const auto& cell : mCells) {
        int& v = cell->value;
        if (mIsDuration) {
            switch (cell->role) {
            case kDatePickerDurationDaysRole:
                v = static_cast<int>(TimeIntervalDays(mDuration));
                break;
            case kDatePickerDurationHoursRole:
                v = static_cast<int>(TimeIntervalHours(mDuration));
                break;
            case kDatePickerHour24Role:
                v = TimeIntervalHourOfDay(mDuration);
                break;
            case kDatePickerMinuteRole:
                v = TimeIntervalMinuteOfHour(mDuration);
                break;
            case kDatePickerSecondRole:
                v = TimeIntervalSecondOfMinute(mDuration);
                break;
            default:
                break;
            }
            continue;
        }
        if (!mDate.isValid())
            continue;
        switch (cell->role) {
        case kDatePickerYearRole:
            v = d.year();
            break;
        case kDatePickerYearInCenturyRole:
            v = floorMod(d.year(), 100);
            break;
        case kDatePickerMonthRole:
            v = d.month();
            break;
        case kDatePickerDayRole:
            v = d.day();
            break;
        case kDatePickerWeekdayRole:
            // Qt numbers the days from 1 for Monday to 7 for Sunday; the remainder makes Sunday 0.
            v = d.dayOfWeek() % 7;
            break;
        case kDatePickerHour12Role:
            // Hours 0 and 12 leave remainder 0 and show as 12; hour 13 shows as 1.
            v = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            break;
        case kDatePickerHour24Role:
            v = t.hour();
            break;
        case kDatePickerMinuteRole:
            v = t.minute();
            break;
        case kDatePickerSecondRole:
            v = t.second();
            break;
        case kDatePickerAMPMRole:
            v = t.hour() > 11 ? 1 : 0;
            break;
        default:
            break;
        }
    }
    // The cell being edited is not painted, so the new value has to go into the line edit too.
    if (mEditingFieldIndex != kDatePickerNoField)
        mAdaptor->setObjectValue(mCells[mEditingFieldIndex]->value);
    update();
}

// Steps the part of the value that a field stands for, on behalf of the stepper and the Up and
// Down keys. The whole value moves, not the field alone: 23:59 plus one minute is 00:00 of the
// next day. A result outside the allowed range is dropped.
void CDatePickerControl::offsetFieldAtIndex(int index, int by)
{
    if (index < 0 || index >= cellCount())
        return;
    // Values typed in an edit that is still open are taken in first, so the step starts from them.
    syncDateToFields();
    const CDatePickerCellRole role = mCells[index]->role;
    if (mIsDuration) {
        long long offset = 0;
        switch (role) {
        case kDatePickerDurationDaysRole:
            offset = static_cast<long long>(by) * kSecondsPerDay;
            break;
        case kDatePickerHour24Role:
        case kDatePickerDurationHoursRole:
            offset = static_cast<long long>(by) * 3600;
            break;
        case kDatePickerMinuteRole:
            offset = static_cast<long long>(by) * 60;
            break;
        case kDatePickerSecondRole:
            offset = by;
            break;
        default:
            return;
        }
        const double next = mDuration + static_cast<double>(offset);
        if (next < 0)
            return;
        // The largest unit must still fit its field: 999 days 23:59 is allowed and 1000 days is
        // not; without days the last hour is 99.
        if (mDurationIncludesDays ? TimeIntervalDays(next) >= kMostDurationDays + 1
                                  : TimeIntervalHours(next) >= kMostDurationHours + 1)
            return;
        setDuration(next);
        return;
    }
    if (!mDate.isValid())
        return;
    // Years, months and days are stepped on the local calendar and keep the wall-clock time, while
    // hours, minutes and seconds add elapsed time. Across a clock change from 02:00 to 03:00,
    // 01:30 plus one hour is therefore 03:30.
    const QDateTime local = mDate.toLocalTime();
    const QDate day = local.date();
    const int sod = secondsOfDay(local.time());
    QDateTime next;
    switch (role) {
    case kDatePickerYearRole:
        next = localDateTime(day.addYears(by), sod);
        break;
    case kDatePickerYearInCenturyRole: {
        // The two-digit year wraps within the date's own century.
        const int century = floorDiv(day.year(), 100) * 100;
        // 1999 plus 1 gives 99 + 1 = 100, remainder 0, so 1900; 1900 minus 1 gives remainder 99,
        // so 1999.
        const int year = century + floorMod(static_cast<long long>(day.year() - century) + by, 100);
        next = localDateTime(day.addYears(year - day.year()), sod);
        break;
    }
    case kDatePickerMonthRole:
        next = localDateTime(day.addMonths(by), sod); // the 31st becomes the target month's last day
        break;
    case kDatePickerDayRole:
    case kDatePickerWeekdayRole:
        next = localDateTime(day.addDays(by), sod);
        break;
    case kDatePickerHour12Role:
    case kDatePickerHour24Role:
        next = mDate.addSecs(static_cast<long long>(by) * 3600);
        break;
    case kDatePickerAMPMRole:
        // Half a day either way, so the date can change: a step up from 3 PM goes to 3 AM of the
        // next day.
        next = mDate.addSecs(static_cast<long long>(by) * 12 * 3600);
        break;
    case kDatePickerMinuteRole:
        next = mDate.addSecs(static_cast<long long>(by) * 60);
        break;
    case kDatePickerSecondRole:
        next = mDate.addSecs(by);
        break;
    default:
        return;
    }
    const int year = next.toLocalTime().date().year();
    if (!next.isValid() || year < kFirstYear || year > kLastYear)
        return;
    next = next.addMSecs(local.time().msec());
    setDate(next.toTimeZone(mDate.timeZone()));
}

// Opens the line edit over a field. An edit already open must end first; when its text is refused,
// it stays open and nothing else happens. The formatter is set before the value, which is turned
// into text with it.
void CDatePickerControl::editField(int index)
{
    if (!getCellEditableAtIndex(index))
        return;
    if (!finishEditing())
        return;
    Cell& cell = *mCells[index];
    mAdaptor->setFormatter(cell.formatter.get());
    mEditingFieldIndex = index;
    mIneligibleForAutocomplete = false;
    mFieldEditor->setAlignment(cell.rightAligned ? Qt::AlignRight | Qt::AlignVCenter
                                                 : Qt::AlignLeft | Qt::AlignVCenter);
    mFieldEditor->setFont(font());
    // The line edit keeps a margin of its own beside the text.
    mFieldEditor->setGeometry(flipped(cell.frame).adjusted(-2, 0, 2, 0));
    mAdaptor->setObjectValue(cell.value);
    mFieldEditor->show();
    mFieldEditor->setFocus(Qt::OtherFocusReason);
    mFieldEditor->selectAll();
    mCaretFieldIndex = index;
    update();
}

void CDatePickerControl::editFirstField()
{
    const int index = firstEditableFieldIndex();
    if (index != kDatePickerNoField)
        editField(index);
}

void CDatePickerControl::editLastField()
{
    const int index = nextEditableFieldIndex(cellCount(), -1);
    if (index != kDatePickerNoField)
        editField(index);
}

// Ends the edit and takes its value into the cell; true also when no edit is open. False means the
// text was refused and the editor stays open, so callers must stop there.
bool CDatePickerControl::finishEditing()
{
    if (mEditingFieldIndex == kDatePickerNoField)
        return true;
    const std::optional<QVariant> value = mAdaptor->endEditing();
    if (!value)
        return false;
    mCells[mEditingFieldIndex]->value = value->toInt();
    // Cleared before the focus moves and the editor hides: both can send the editor a FocusOut, on
    // which eventFilter would otherwise call this method again.
    mEditingFieldIndex = kDatePickerNoField;
    // Hiding the focused editor would hand the focus on down the chain; the control keeps it.
    if (mFieldEditor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    mFieldEditor->hide();
    // The second pass shows what the first made of the values, so 31 April turns into 1 May and
    // the weekday follows.
    syncDateToFields();
    syncFieldsToDate();
    update();
    return true;
}

// With finish the open edit ends first, and the caret stays where it is if that fails. The index
// is not checked here; drawCaret and offsetFieldAtIndex ignore one outside the cells.
void CDatePickerControl::setCaretToIndex(int index, bool finish)
{
    if (finish && !finishEditing())
        return;
    mCaretFieldIndex = index;
    update();
}

void CDatePickerControl::stepperAction(int value)
{
    if (!finishEditing())
        return;
    offsetFieldAtIndex(mCaretFieldIndex, value);
}

// Inserted text may be completed to one of the fixed choices, with the completed range selected so
// that further typing replaces it. After a deletion nothing is completed, or the removed end could
// come back at once.
void CDatePickerControl::fieldEdited(bool inserted)
{
    if (mEditingFieldIndex == kDatePickerNoField)
        return;
    Cell& cell = *mCells[mEditingFieldIndex];
    if (inserted)
        mIneligibleForAutocomplete = false;
    if (cell.choices && !mIneligibleForAutocomplete) {
        QString text = mFieldEditor->text();
        NSRange completed;
        if (cell.choices->autocompleteString(text, completed))
            mAdaptor->setTextAndSelection(text, completed);
    }
    mIneligibleForAutocomplete = true;
    if (const std::optional<QVariant> value = mAdaptor->objectValue()) {
        cell.value = value->toInt();
        // The date follows while the user types, but syncFieldsToDate is not called, since it
        // would rewrite the text in the editor; the other fields catch up in finishEditing.
        syncDateToFields();
    }
}

// Watches the line edit while a field is open, to move between the fields and to close the edit.
// True means the key is used up; Tab or Return on refused text is used up too, which keeps the
// user in the field.
bool CDatePickerControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mFieldEditor || mEditingFieldIndex == kDatePickerNoField)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            const int from = mEditingFieldIndex;
            if (!finishEditing())
                return true;
            const int next = nextEditableFieldIndex(from, back ? -1 : 1);
            if (next != kDatePickerNoField)
                editField(next);
            else
                focusNextPrevChild(!back);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!finishEditing())
                return true;
            if (parentWidget())
                parentWidget()->setFocus(Qt::OtherFocusReason);
            // The key goes on to the window (a sheet's OK).
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The edit stays open: the new value reaches the line edit through syncFieldsToDate,
            // and selecting it lets the next digit replace it.
            offsetFieldAtIndex(mEditingFieldIndex, key->key() == Qt::Key_Up ? 1 : -1);
            mFieldEditor->selectAll();
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            mIneligibleForAutocomplete = true;
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // A popup, or another window becoming active, takes the focus only for a time, so the edit
        // stays open. Another loss of focus ends it, unless the text is refused.
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason
            && !finishEditing())
            mAdaptor->keepFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void CDatePickerControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Only Tab and Backtab open a field. finishEditing gives the control the focus with
    // OtherFocusReason, which must not start a new edit.
    if (event->reason() == Qt::TabFocusReason)
        editFirstField();
    else if (event->reason() == Qt::BacktabFocusReason)
        editLastField();
    update();
}

void CDatePickerControl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

// A click on a field or separator is used up even where editField does nothing, as on the weekday.
// A click in the caret strip is matched to a cell by x alone and moves the caret, which aims the
// stepper without opening an edit. Other clicks go on to the parent.
void CDatePickerControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    for (int i = 0; i < cellCount(); ++i) {
        const QRect frame = flipped(mCells[i]->frame);
        if (!frame.contains(p))
            continue;
        if (i == mStepperIndex) {
            stepperAction(p.y() < frame.center().y() ? 1 : -1);
            return;
        }
        if (mCells[i]->formatter || mCells[i]->role == kDatePickerLiteralRole) {
            editField(i);
            return;
        }
    }
    const QRect strip = caretStripRect();
    for (int i = 0; i < cellCount(); ++i) {
        const QRect frame = flipped(mCells[i]->frame);
        if (i != mStepperIndex && strip.contains(p) && p.x() >= frame.left() && p.x() <= frame.right()) {
            setCaretToIndex(i, true);
            return;
        }
    }
    event->ignore();
}

void CDatePickerControl::paintCell(QPainter& painter, const Cell& cell) const
{
    const QRect frame = flipped(cell.frame);
    if (cell.role == kDatePickerStepperRole) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(140, 140, 140));
        painter.setBrush(QColor(245, 245, 245));
        painter.drawRoundedRect(QRectF(frame).adjusted(1.5, 0.5, -1.5, -0.5), 3, 3);
        painter.drawLine(QPointF(frame.left() + 2, frame.center().y() + 0.5),
                         QPointF(frame.right() - 1, frame.center().y() + 0.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 60, 60));
        const double cx = frame.left() + frame.width() / 2.0;
        const double up = frame.top() + frame.height() * 0.25 + 1;
        const double down = frame.top() + frame.height() * 0.75;
        painter.drawPolygon(QPolygonF({QPointF(cx - 3, up + 2), QPointF(cx + 3, up + 2), QPointF(cx, up - 1.5)}));
        painter.drawPolygon(QPolygonF({QPointF(cx - 3, down - 2), QPointF(cx + 3, down - 2), QPointF(cx, down + 1.5)}));
        painter.restore();
        return;
    }
    painter.setPen(cell.role == kDatePickerWeekdayRole ? kGray : palette().color(QPalette::Text));
    painter.drawText(frame, (cell.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, cell.shownText());
}

void CDatePickerControl::drawCaret(QPainter& painter) const
{
    if (mCaretFieldIndex < 0 || mCaretFieldIndex >= cellCount() || mCaretFieldIndex == mStepperIndex)
        return;
    const QRect frame = mCells[mCaretFieldIndex]->frame;
    // Cut to a whole pixel: a field at 10 that is 15 wide has its middle at 17.5 and gives 17, and
    // the chevron runs from 14 to 22.
    const double c = std::trunc(frame.x() + frame.width() / 2.0);
    // Drawn y up from the control's bottom: a small chevron pointing up at the field.
    const auto at = [this](double x, double y) { return QPointF(x, mLayoutHeight - y); };
    QPainterPath path(at(c - 3, 1));
    path.lineTo(at(c + 0.5, 4.5));
    path.lineTo(at(c + 1.5, 4.5));
    path.lineTo(at(c + 5, 1));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kGray, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void CDatePickerControl::paintEvent(QPaintEvent* event)
{
    platform::PaintEventContext context(*this, *event);
    QPainter& painter = context.painter();
    const QRect bezel = bezelRect();
    DrawInputFieldBezel(platform::toNSRect(QRectF(bezel)));
    // True for the control itself, not while its line edit has the focus, so the red frame does
    // not show during an edit.
    if (hasFocus()) {
        painter.setPen(QPen(Qt::red, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(bezel).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.setFont(font());
    for (int i = 0; i < cellCount(); ++i)
        if (i != mEditingFieldIndex)
            paintCell(painter, *mCells[i]);
    drawCaret(painter);
}
