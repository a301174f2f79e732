/*
 * Keeps the day records of a task in step with its completions and target ranges. The date
 * operations convert to a day offset, check that it has a record and pass on to the offset
 * operations. Changing a completion or a range through these ends in one forward pass that
 * rewrites marks, areas and countdowns from the affected day to the last record; earlier days
 * never depend on later ones. That pass relies on the ranges being sorted latest start first with
 * one at offset 0, so the list is sorted before it runs.
 */
#include "trevance/model/CTask.h"

#include "platform/services/AssertionHandler.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/DocumentLimits.h"
#include "trevance/model/NoIndex.h"
#include "trevance/model/TargetArea.h"

#include <algorithm>
#include <cstdint>

namespace {

trevance::TargetRangeInfo infoOfRange(const CTargetRange& range)
{
    return CTask::targetRangeInfoWithFirstTargetOffset(range.firstTargetOffset(), range.lastTargetOffset(),
                                                       range.active());
}

} // namespace

CTask::CTask(const QString& name, const CFixedDate& startDate, const trevance::TargetRangeInfo& info)
    : mName(name), mStartDate(startDate)
{
    // The order matters: adding a range requires a record on its start day, and setting the info
    // requires a range that starts on day 0. While the records are first created there is no range
    // yet, so nothing is computed until the default range is added.
    updateForCurrentDate(CGlobal::sharedGlobal().currentDate());
    addDefaultTargetRangeWithStartDayOffset(0);
    setTargetRangeInfoForDayOffset(info, 0);
}

std::unique_ptr<CTask> CTask::copy() const
{
    return std::unique_ptr<CTask>(new CTask(*this));
}

void CTask::setDayCount(unsigned count)
{
    const unsigned oldCount = dayCount();
    // Existing records keep their values, since added days cannot affect them; only the new ones
    // are computed, starting from the last completion before them.
    mDayData.resize(count, _DayData{});
    if (count > oldCount)
        updateTargetAreasStartingAtDayOffset(oldCount);
}

void CTask::updateForCurrentDate(const CFixedDate& today)
{
    // The sum is taken in 64 bits so that a distant start day cannot overflow it. With 120 days
    // ahead and a minimum of 10, a start 30 days ago wants 150 records, while a start 200 days
    // ahead gives -80 and is raised to 10.
    const std::int64_t wanted = std::max<std::int64_t>(
        trevance::kMinimumTaskDayCount, std::int64_t{mStartDate.daysUntilDate(today)} + trevance::kDaysAfterToday);
    if (wanted > dayCount())
        setDayCount(static_cast<unsigned>(wanted));
}

CFixedDate CTask::endDate() const
{
    return mStartDate.addDays(static_cast<int>(dayCount()));
}

bool CTask::completionForDate(const CFixedDate& date) const
{
    const int offset = dayOffsetFromDate(date);
    return includesDayOffset(offset) && completionForDayOffset(static_cast<unsigned>(offset));
}

bool CTask::hasTargetRangeForDate(const CFixedDate& date) const
{
    const int offset = dayOffsetFromDate(date);
    return includesDayOffset(offset) && hasTargetRangeForDayOffset(static_cast<unsigned>(offset));
}

// A date without a record answers 0, which is also a genuine countdown on the due day;
// includesDate tells the two apart.
int CTask::countdownForDate(const CFixedDate& date) const
{
    const int offset = dayOffsetFromDate(date);
    return includesDayOffset(offset) ? countdownForDayOffset(static_cast<unsigned>(offset)) : 0;
}

int CTask::targetAreaForDate(const CFixedDate& date) const
{
    const int offset = dayOffsetFromDate(date);
    // This test has to come before the conversion to unsigned, which would turn -1 into a huge
    // offset and answer kOverdue.
    if (offset < 0)
        return trevance::kBeforeStart;
    if (static_cast<unsigned>(offset) >= dayCount())
        return trevance::kOverdue;
    return targetAreaForDayOffset(static_cast<unsigned>(offset));
}

void CTask::toggleCompletionForDayOffset(int offset)
{
    if (!includesDayOffset(offset))
        return;
    const unsigned day = static_cast<unsigned>(offset);
    setCompletionForDayOffset(!completionForDayOffset(day), day);
}

void CTask::toggleCompletionForDate(const CFixedDate& date)
{
    toggleCompletionForDayOffset(dayOffsetFromDate(date));
}

void CTask::setCompletionForDate(bool completion, const CFixedDate& date)
{
    const int offset = dayOffsetFromDate(date);
    if (includesDayOffset(offset))
        setCompletionForDayOffset(completion, static_cast<unsigned>(offset));
}

void CTask::addTargetRangeForDate(const CFixedDate& date)
{
    const int offset = dayOffsetFromDate(date);
    if (includesDayOffset(offset))
        addDefaultTargetRangeWithStartDayOffset(static_cast<unsigned>(offset));
}

void CTask::setTargetRangeInfoForDate(const trevance::TargetRangeInfo& info, const CFixedDate& date)
{
    const int offset = dayOffsetFromDate(date);
    if (includesDayOffset(offset))
        setTargetRangeInfoForDayOffset(info, static_cast<unsigned>(offset));
}

void CTask::setTargetRangeInfoApplicableToDate(const trevance::TargetRangeInfo& info, const CFixedDate& date)
{
    const int offset = dayOffsetFromDate(date);
    if (!includesDayOffset(offset))
        return;
    // The edit applies to the whole range, so the recomputation begins at its start day, which may
    // lie well before the date. With ranges starting on days 0 and 30, a date on day 45 changes
    // the one from day 30.
    const unsigned start = targetRangeApplicableToDayOffset(static_cast<unsigned>(offset)).startDayOffset();
    setTargetRangeInfoForDayOffset(info, start);
}

void CTask::deleteTargetRangeForDate(const CFixedDate& date)
{
    const int offset = dayOffsetFromDate(date);
    if (!includesDayOffset(offset))
        return;
    const unsigned day = static_cast<unsigned>(offset);
    // Every day needs a range in force, so the one on the start day stays.
    PLATFORM_ASSERT(day > 0, "CTask", QStringLiteral("the target range of the start day cannot be deleted"));
    const auto found = std::find_if(mTargetRanges.begin(), mTargetRanges.end(),
                                    [day](const CTargetRange& range) { return range.startDayOffset() == day; });
    // The range has to leave the list before the recomputation, which then lets the next earlier
    // range carry on through these days. If no range starts on this day, the list stays as it is.
    if (found != mTargetRanges.end())
        mTargetRanges.erase(found);
    setHasTargetRange(false, day);
    updateTargetAreasStartingAtDayOffset(day);
}

std::optional<trevance::TargetRangeInfo> CTask::targetRangeInfoForDate(const CFixedDate& date) const
{
    const int offset = dayOffsetFromDate(date);
    if (!includesDayOffset(offset))
        return std::nullopt;
    const std::optional<CTargetRange> range = targetRangeForDayOffset(static_cast<unsigned>(offset));
    if (!range)
        return std::nullopt;
    return infoOfRange(*range);
}

std::optional<trevance::TargetRangeInfo> CTask::targetRangeInfoApplicableToDate(const CFixedDate& date) const
{
    const int offset = dayOffsetFromDate(date);
    if (!includesDayOffset(offset))
        return std::nullopt;
    return infoOfRange(targetRangeApplicableToDayOffset(static_cast<unsigned>(offset)));
}

std::optional<CFixedDate> CTask::dateOfTargetRangeAfterDate(const CFixedDate& date) const
{
    const int offset = dayOffsetFromDate(date);
    if (offset < 0)
        return mStartDate;
    if (static_cast<unsigned>(offset) >= dayCount())
        return std::nullopt;
    // The list runs from latest to earliest, so the next later range is one index lower. With
    // starts 60, 30 and 0, day 40 finds index 1 and the answer is day 60; index 0 has nothing
    // after it.
    const unsigned index = targetRangeIndexApplicableToDayOffset(static_cast<unsigned>(offset));
    if (index == 0)
        return std::nullopt;
    return dateFromDayOffset(mTargetRanges[index - 1].startDayOffset());
}

std::optional<CFixedDate> CTask::dateOfTargetRangePriorToDate(const CFixedDate& date) const
{
    const int offset = dayOffsetFromDate(date);
    if (offset < 1 || static_cast<unsigned>(offset) >= dayCount())
        return std::nullopt;
    // Looking from the day before lets repeated calls step backwards. With starts 0 and 30, day 31
    // leads to day 30, and day 30 leads to day 0 instead of to itself.
    return dateFromDayOffset(targetRangeApplicableToDayOffset(static_cast<unsigned>(offset) - 1).startDayOffset());
}

// Internal

void CTask::requireRecord(unsigned offset, const char* method) const
{
    if (offset >= dayCount()) {
        // The method name comes from the caller, so the report names the operation that was given
        // the bad offset; the line is the one here.
        platform::AssertionHandler::handleFailure(
            "CTask", __LINE__, method,
            QStringLiteral("day offset %1 beyond the %2 records").arg(offset).arg(dayCount()));
    }
}

// Returns a copy, so changes to it reach the task only through setDayDataForOffset.
_DayData CTask::dayDataForOffset(unsigned offset) const
{
    requireRecord(offset, __func__);
    return mDayData[offset];
}

// Overwrites the computed fields along with the stored ones and recomputes nothing, so the caller
// supplies a consistent record or runs the update afterwards.
void CTask::setDayDataForOffset(const _DayData& data, unsigned offset)
{
    requireRecord(offset, __func__);
    mDayData[offset] = data;
}

void CTask::setCompletionForDayOffset(bool completion, unsigned offset)
{
    requireRecord(offset, __func__);
    mDayData[offset].completion = completion ? 1 : 0;
    // Later days are measured from the latest completion before them, so all of them may change;
    // the days before this one cannot.
    updateTargetAreasStartingAtDayOffset(offset);
}

// The mark lasts only until the next recomputation that covers this day, which derives it again
// from the list of ranges.
void CTask::setHasTargetRange(bool hasTargetRange, unsigned offset)
{
    requireRecord(offset, __func__);
    mDayData[offset].hasTargetRange = hasTargetRange ? 1 : 0;
}

void CTask::setTargetArea(int targetArea, unsigned offset)
{
    requireRecord(offset, __func__);
    mDayData[offset].targetArea = targetArea;
}

void CTask::setCountdown(int countdown, unsigned offset)
{
    requireRecord(offset, __func__);
    mDayData[offset].countdown = countdown;
}

// Drops the completion too, but later days keep the areas and countdowns computed from it until an
// update covers them.
void CTask::clearDayDataForOffset(unsigned offset)
{
    requireRecord(offset, __func__);
    mDayData[offset] = _DayData{};
}

CFixedDate CTask::dateFromDayOffset(unsigned offset) const
{
    return mStartDate.addDays(static_cast<int>(offset));
}

unsigned CTask::targetRangeIndexApplicableToDayOffset(unsigned offset) const
{
    // With the latest start first, the first range that has started by this day is the one in
    // force: for starts 60, 30 and 0, day 45 passes over 60 and stops at 30, index 1. The range at
    // offset 0 matches any day, so the search succeeds while it exists.
    const auto found = std::find_if(mTargetRanges.begin(), mTargetRanges.end(), [offset](const CTargetRange& range) {
        return range.isApplicableToDayOffset(offset);
    });
    PLATFORM_ASSERT(found != mTargetRanges.end(), "CTask",
                    QStringLiteral("no target range is in force on day offset %1").arg(offset));
    return static_cast<unsigned>(found - mTargetRanges.begin());
}

CTargetRange CTask::targetRangeApplicableToDayOffset(unsigned offset) const
{
    return mTargetRanges[targetRangeIndexApplicableToDayOffset(offset)];
}

// Matches the start day exactly, unlike the lookup of the range in force, so a day in the middle
// of a range answers nothing.
std::optional<CTargetRange> CTask::targetRangeForDayOffset(unsigned offset) const
{
    for (const CTargetRange& range : mTargetRanges) {
        if (range.startDayOffset() == offset)
            return range;
    }
    return std::nullopt;
}

// A date before the start day converts to a large offset and so finds the latest range.
unsigned CTask::lastTargetOffsetForDate(const CFixedDate& date) const
{
    return targetRangeApplicableToDayOffset(static_cast<unsigned>(dayOffsetFromDate(date))).lastTargetOffset();
}

unsigned CTask::daysInTargetRangeForDate(const CFixedDate& date) const
{
    const CTargetRange range = targetRangeApplicableToDayOffset(static_cast<unsigned>(dayOffsetFromDate(date)));
    // Both ends belong to the window: offsets 5 to 7 give 7 + 1 - 5 = 3 days.
    return range.lastTargetOffset() + 1 - range.firstTargetOffset();
}

int CTask::completionDayOffsetBeforeDayOffset(unsigned offset) const
{
    // The counter stays one above the day it examines, so the unsigned loop can reach day 0 and
    // stop without wrapping. The limit lets an offset past the end search all the records.
    for (unsigned day = std::min(offset, dayCount()); day > 0; --day) {
        if (mDayData[day - 1].completion)
            return static_cast<int>(day - 1);
    }
    return trevance::kNoIndex;
}

void CTask::addDefaultTargetRangeWithStartDayOffset(unsigned offset)
{
    const trevance::TargetRangeInfo info = defaultTargetRangeInfo();
    addTargetRangeWithStartDayOffset(offset, info.minimumDays, info.maximumDays, info.active);
}

void CTask::addTargetRangeWithStartDayOffset(unsigned startDayOffset, unsigned firstTargetOffset,
                                             unsigned lastTargetOffset, bool active)
{
    requireRecord(startDayOffset, __func__);
    mTargetRanges.emplace_back(startDayOffset, firstTargetOffset, lastTargetOffset, active);
    // The new range was appended at the end, and the lookup in the recomputation would pick the
    // wrong range from an unsorted list.
    resortTargetRanges();
    setHasTargetRange(true, startDayOffset);
    updateTargetAreasStartingAtDayOffset(startDayOffset);
}

void CTask::setTargetRangeInfoForDayOffset(const trevance::TargetRangeInfo& info, unsigned offset)
{
    const auto found = std::find_if(mTargetRanges.begin(), mTargetRanges.end(),
                                    [offset](const CTargetRange& range) { return range.startDayOffset() == offset; });
    PLATFORM_ASSERT(found != mTargetRanges.end(), "CTask",
                    QStringLiteral("no target range starts on day offset %1").arg(offset));
    PLATFORM_ASSERT(
        info.minimumDays <= info.maximumDays, "CTask",
        QStringLiteral("MinimumDays %1 exceeds MaximumDays %2").arg(info.minimumDays).arg(info.maximumDays));
    requireRecord(offset, __func__);
    found->setFirstTargetOffset(info.minimumDays, info.maximumDays, info.active);
    resortTargetRanges();
    // Days before the start of this range belong to earlier ranges and keep their values.
    updateTargetAreasStartingAtDayOffset(offset);
}

void CTask::resortTargetRanges()
{
    // A stable sort keeps ranges with the same start day in their existing order, and the lookups
    // take the first of them.
    std::stable_sort(mTargetRanges.begin(), mTargetRanges.end(), [](const CTargetRange& a, const CTargetRange& b) {
        return a.compareDescendingStartDayOffsetTo(b) < 0;
    });
}

void CTask::updateTargetAreasStartingAtDayOffset(unsigned offset)
{
    if (mTargetRanges.empty() || mDayData.empty())
        return;
    requireRecord(offset, __func__);

    const unsigned count = dayCount();
    // Walks the list from this index down to 0 as the days advance, so no day needs a search of
    // its own. From day 10 with starts 30 and 0, it begins at index 1 with pending start 0; the
    // first step puts that range in force and makes 30 the next pending start, which is taken up
    // on day 30.
    unsigned index = targetRangeIndexApplicableToDayOffset(offset);
    // Locals, so that nothing is reloaded after every record written.
    bool hasPending = true;
    unsigned pendingStart = mTargetRanges[index].startDayOffset();
    CTargetRange inForce = mTargetRanges[index];
    // Looks back once for the completion that the first days are measured from; after that the
    // loop carries it along.
    int completion = completionDayOffsetBeforeDayOffset(offset);
    // The pointer stays valid because nothing in the loop resizes the records.
    _DayData* const records = mDayData.data();

    for (unsigned day = offset; day < count; ++day) {
        bool mark = false;
        // When the pass begins inside a range, the pending start lies before the day: the range
        // comes into force, but its start day is not here and so gets no mark.
        if (hasPending && pendingStart <= day) {
            // At most one range comes into force per day.
            mark = pendingStart == day;
            inForce = mTargetRanges[index];
            hasPending = index > 0;
            if (hasPending)
                pendingStart = mTargetRanges[--index].startDayOffset();
        }
        _DayData& record = records[day];
        // Written for unmarked days as well, which clears marks left by ranges that are gone.
        record.hasTargetRange = mark ? 1 : 0;
        // For a completion on day 3 and an active range of 5 to 7, day 7 is too early, days 8 and
        // 9 are in range, day 10 is due and day 11 is overdue; the countdown runs from -2 on day 8
        // through 0 on day 10 to 1 on day 11.
        record.targetArea = inForce.targetAreaForCompletionDayOffset(completion, day);
        record.countdown = inForce.countdownForCompletionDayOffset(completion, day);
        // A completion counts from the next day on.
        if (record.completion)
            completion = static_cast<int>(day);
    }
}
