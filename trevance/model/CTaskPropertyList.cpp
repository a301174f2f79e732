// The task dictionary of files and pasteboards.
#include "platform/plist/PropertyList.h"
#include "platform/services/Log.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CTask.h"
#include "trevance/model/DocumentLimits.h"
#include "trevance/model/PropertyListScalars.h"

#include <QDateTime>
#include <QMetaType>
#include <QTimeZone>
#include <QVariantList>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <utility>

namespace {

using Result = platform::Result<std::unique_ptr<CTask>>;

// The writer and the reader share these keys, so changing one breaks existing files. A task
// without "Name" or "DayData" is refused, while a missing "StartDate" becomes today and missing
// "TargetRanges" become one default range.
const QString kNameKey = QStringLiteral("Name");
const QString kStartDateKey = QStringLiteral("StartDate");
const QString kDayDataKey = QStringLiteral("DayData");
const QString kTargetRangesKey = QStringLiteral("TargetRanges");

// Bytes of one record in "DayData": a big-endian 32-bit word whose last byte holds the bits.
constexpr qsizetype kRecordBytes = 4;
constexpr qsizetype kRecordBitsByte = kRecordBytes - 1;
constexpr char kCompletionBit = 1;
constexpr char kTargetRangeBit = 2;

// Used for error messages. The zero padding gives a fixed width, so 7 March 2024 reads 2024-03-07.
QString isoDay(const CFixedDate& day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

// The local day when the instant's local time of day equals the zone's daylight-saving offset
// then (a local midnight, as older versions wrote, counting summer time), else the GMT day.
// localtime_r reads the zone as the C library last loaded it (tzset), without looking at the
// zone files again for every task; the offset is asked for only in summer time.
CFixedDate startDayOfInstant(const QDateTime& instant)
{
    const std::time_t seconds = static_cast<std::time_t>(instant.toSecsSinceEpoch());
    std::tm local{};
    // The call returns null when the instant's year does not fit in the tm structure. The GMT day
    // needs no local time, so it serves as the answer.
    if (!::localtime_r(&seconds, &local))
        return CFixedDate::fixedDateWithGMTDate(instant);
    // With one hour of summer time, an instant at local 01:00:00 gives 3600, equal to the offset,
    // and the local day is taken. In winter the offset is 0, so only 00:00:00 matches. A GMT
    // midnight seen from a zone one hour ahead in winter gives 3600 against 0 and falls through to
    // the GMT day.
    const int secondsOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const int daylightOffset = local.tm_isdst > 0 ? QTimeZone::systemTimeZone().daylightTimeOffset(instant) : 0;
    // tm counts years from 1900 and months from 0, hence the two corrections.
    if (secondsOfDay == daylightOffset)
        return CFixedDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return CFixedDate::fixedDateWithGMTDate(instant);
}

// Writes the two flags of each record and nothing else. Target areas are left out because the
// constructor works them out again from the ranges.
QByteArray dayDataOfRecords(const std::vector<_DayData>& records)
{
    // Filling with zeros up front settles the three high bytes of each word, so the loop sets just
    // the last one. A completed day on which a range starts becomes 00 00 00 03.
    QByteArray bytes(static_cast<qsizetype>(records.size()) * kRecordBytes, '\0');
    char* word = bytes.data();
    for (const _DayData& record : records) {
        word[kRecordBitsByte] =
            static_cast<char>((record.completion ? kCompletionBit : 0) | (record.hasTargetRange ? kTargetRangeBit : 0));
        word += kRecordBytes;
    }
    return bytes;
}

// One record per whole word; the other bits and trailing bytes are ignored.
std::vector<_DayData> recordsOfDayData(const QByteArray& bytes)
{
    // Integer division drops an incomplete last word: 10 bytes give 2 records.
    const qsizetype count = bytes.size() / kRecordBytes;
    std::vector<_DayData> records;
    records.reserve(static_cast<std::size_t>(count));
    const auto* word = reinterpret_cast<const unsigned char*>(bytes.constData());
    // The shift brings the range bit down from 2 to 1, so both flags are 0 or 1: a last byte of 3
    // gives 1 and 1. The last two fields start at zero, and the constructor's update of the target
    // areas follows.
    for (qsizetype i = 0; i < count; ++i, word += kRecordBytes)
        records.push_back(_DayData{static_cast<char>(word[kRecordBitsByte] & kCompletionBit),
                                   static_cast<char>((word[kRecordBitsByte] & kTargetRangeBit) >> 1), 0, 0});
    return records;
}

// Latest start first, one range per start day (the first in the file's order), the earliest
// starting on day 0 so that every day has a range in force, none starting beyond the records.
void normaliseTargetRanges(std::vector<CTargetRange>& ranges, unsigned dayCount)
{
    // The sort must be stable, since it leaves ranges with equal starts in file order and the step
    // below keeps the first of them. With 30 records, starts 5, 0, 5, 40 sort to 40, 5, 5, 0 and
    // end as 5, 0.
    std::stable_sort(ranges.begin(), ranges.end(), [](const CTargetRange& a, const CTargetRange& b) {
        return a.compareDescendingStartDayOffsetTo(b) < 0;
    });
    // std::unique compares neighbours only, so it relies on the sort having brought equal starts
    // together.
    ranges.erase(std::unique(ranges.begin(), ranges.end(),
                             [](const CTargetRange& a, const CTargetRange& b) {
                                 return a.startDayOffset() == b.startDayOffset();
                             }),
                 ranges.end());
    // An empty list cannot supply a range for day 0, and back() below needs at least one element.
    if (ranges.empty()) {
        const trevance::TargetRangeInfo info = CTask::defaultTargetRangeInfo();
        ranges.emplace_back(0, info.minimumDays, info.maximumDays, info.active);
        return;
    }
    // This comes before the removal so that the earliest range survives it: a single range
    // starting on day 40 of 30 moves to day 0 and stays. After the duplicates are gone no other
    // range can start on day 0, so no new duplicate arises.
    ranges.back().setStartDayOffset(0);
    ranges.erase(std::remove_if(ranges.begin(), ranges.end(),
                                [dayCount](const CTargetRange& range) {
                                    // The test for 0 keeps the range of day 0 even when there are
                                    // no records and dayCount is 0.
                                    return range.startDayOffset() != 0 && range.startDayOffset() >= dayCount;
                                }),
                 ranges.end());
}

QString wrongKind(const QString& key, const QVariant& value, const char* wanted)
{
    // Looking up an absent key yields an invalid QVariant, so this separates a missing entry from
    // one of the wrong type.
    if (!value.isValid())
        return QStringLiteral("The task has no \"%1\".").arg(key);
    return QStringLiteral("The task's \"%1\" is %2, not %3.")
        .arg(key, trevance::kindOfValue(value), QLatin1String(wanted));
}

} // namespace

// Takes over the records and ranges by move. The ranges should already be normalised, as the
// reader below does before it constructs a task.
CTask::CTask(const QString& name, const CFixedDate& startDate, std::vector<_DayData> records,
             std::vector<CTargetRange> ranges)
    : mName(name), mStartDate(startDate), mDayData(std::move(records)), mTargetRanges(std::move(ranges))
{
    // Records read from a dictionary carry no target areas, so they are computed for the whole
    // task, from day 0 on.
    updateTargetAreasStartingAtDayOffset(0);
}

// The start day goes out as a GMT date, which startDayOfInstant turns back into a day. The ranges
// keep their stored order, and the reader sorts them again anyway.
QVariantMap CTask::propertyListRepresentation() const
{
    QVariantList ranges;
    ranges.reserve(static_cast<qsizetype>(mTargetRanges.size()));
    for (const CTargetRange& range : mTargetRanges)
        ranges.append(range.propertyListRepresentation());
    return QVariantMap{
        {kNameKey, mName},
        {kStartDateKey, mStartDate.GMTDate()},
        {kDayDataKey, dayDataOfRecords(mDayData)},
        {kTargetRangesKey, ranges},
    };
}

// Checks each entry and its size before the records are built, and returns at the first failure
// with a message, so no partly read task gets out.
Result CTask::taskWithPropertyListRepresentation(const QVariantMap& representation)
{
    const QVariant name = representation.value(kNameKey);
    // An absent name has an invalid type and fails here too; an empty string passes.
    if (name.typeId() != QMetaType::QString)
        return Result::failure(wrongKind(kNameKey, name, "a string"));
    if (name.toString().size() > trevance::kMaximumTaskNameLength)
        return Result::failure(QStringLiteral("The task's \"Name\" is %1 characters long; a name has at most %2.")
                                   .arg(name.toString().size())
                                   .arg(trevance::kMaximumTaskNameLength));

    const CFixedDate today = CGlobal::sharedGlobal().currentDate();
    // Today stays in place when the date is missing, of another type or invalid. That case is
    // logged and does not refuse the task.
    CFixedDate startDate = today;
    const QVariant startValue = representation.value(kStartDateKey);
    if (startValue.typeId() == QMetaType::QDateTime && startValue.toDateTime().isValid())
        startDate = startDayOfInstant(startValue.toDateTime());
    else
        platform::Log::write(QStringLiteral("Cannot read non-XML property list dates!"));

    // The records that updateForCurrentDate will make must stay within the bound too.
    const std::int64_t daysBeforeToday = std::int64_t{today.dayNumber()} - startDate.dayNumber();
    // The sum is the number of records needed to reach 120 days past today. With a bound of 36600,
    // a start 36480 days ago is accepted and one 36481 days ago is refused. The difference is
    // taken in 64 bits so that distant days cannot overflow it.
    if (daysBeforeToday + trevance::kDaysAfterToday > trevance::kMaximumTaskDayCount)
        return Result::failure(QStringLiteral("The task starts on %1, more than %2 days before today; a task "
                                              "covers at most %3 days.")
                                   .arg(isoDay(startDate))
                                   .arg(trevance::kMaximumTaskDayCount - trevance::kDaysAfterToday)
                                   .arg(trevance::kMaximumTaskDayCount));
    // A start in the future makes the difference negative; 36600 days ahead is still accepted.
    if (-daysBeforeToday > std::int64_t{trevance::kMaximumTaskDayCount})
        return Result::failure(QStringLiteral("The task starts on %1, more than %2 days after today.")
                                   .arg(isoDay(startDate))
                                   .arg(trevance::kMaximumTaskDayCount));

    QVariant dayData = representation.value(kDayDataKey);
    // The data may also come as text that is itself a property list. The parsed value replaces the
    // string, so the type check below covers both forms.
    if (dayData.typeId() == QMetaType::QString) {
        auto parsed = platform::PropertyList::fromString(dayData.toString());
        if (!parsed.ok())
            return Result::failure(
                QStringLiteral("The task's \"DayData\" text is no property list: %1").arg(parsed.errorString()));
        dayData = std::move(parsed).value();
    }
    if (dayData.typeId() != QMetaType::QByteArray)
        return Result::failure(wrongKind(kDayDataKey, dayData, "data"));
    const QByteArray bytes = dayData.toByteArray();
    // Counts whole words just as recordsOfDayData does, and does so before that function reserves
    // memory. The bound also lets the record count fit in unsigned further down.
    if (bytes.size() / kRecordBytes > qsizetype{trevance::kMaximumTaskDayCount})
        return Result::failure(QStringLiteral("The task's \"DayData\" holds %1 day records; at most %2 are read.")
                                   .arg(bytes.size() / kRecordBytes)
                                   .arg(trevance::kMaximumTaskDayCount));

    std::vector<CTargetRange> ranges;
    const QVariant rangesValue = representation.value(kTargetRangesKey);
    // An absent list is allowed: ranges stays empty and normaliseTargetRanges adds the default. A
    // list of the wrong type, or one bad element, refuses the whole task.
    if (rangesValue.isValid()) {
        if (rangesValue.typeId() != QMetaType::QVariantList)
            return Result::failure(wrongKind(kTargetRangesKey, rangesValue, "an array"));
        const QVariantList list = rangesValue.toList();
        ranges.reserve(static_cast<std::size_t>(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QVariant& element = list[i];
            // Messages count ranges from 1, in the order of the file, since sorting comes later.
            if (element.typeId() != QMetaType::QVariantMap)
                return Result::failure(QStringLiteral("Target range %1 of the task is %2, not a dictionary.")
                                           .arg(i + 1)
                                           .arg(trevance::kindOfValue(element)));
            auto range = CTargetRange::targetRangeWithPropertyListRepresentation(element.toMap());
            if (!range.ok())
                return Result::failure(QStringLiteral("Target range %1: %2").arg(i + 1).arg(range.errorString()));
            ranges.push_back(range.value());
        }
    }

    std::vector<_DayData> records = recordsOfDayData(bytes);
    // Needs the final record count, so it runs after the records are read and before they are
    // moved into the task.
    normaliseTargetRanges(ranges, static_cast<unsigned>(records.size()));
    return Result::success(
        std::unique_ptr<CTask>(new CTask(name.toString(), startDate, std::move(records), std::move(ranges))));
}
