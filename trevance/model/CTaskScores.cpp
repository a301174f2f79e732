// The scores, comparisons and start-date change of CTask.
#include "platform/services/AssertionHandler.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CTask.h"
#include "trevance/model/TargetArea.h"
#include "trevance/model/TaskSortKey.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr float kCompletedPenalty = 10000.0f;
constexpr std::uint32_t kShortestLookBack = 60;

// A division by a zero-width window (a damaged range) gives what IEEE division would, without
// dividing by zero.
float ratio(int countdown, unsigned window)
{
    if (window != 0)
        return static_cast<float>(countdown) / static_cast<float>(window);
    if (countdown == 0)
        return std::numeric_limits<float>::quiet_NaN();
    return countdown > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

// Weight of a day and whether it counts toward the number of scored days.
struct DayWeight {
    float weight;
    bool counted;
};

DayWeight weightOfDay(int area, bool completed)
{
    switch (area) {
    case trevance::kInRange:
    case trevance::kDue:
        return completed ? DayWeight{1.0f, true} : DayWeight{0.0f, false};
    case trevance::kOverdue:
        return completed ? DayWeight{0.5f, true} : DayWeight{-1.0f, false};
    case trevance::kTooEarly:
        return DayWeight{completed ? -0.5f : 0.0f, false};
    default:
        return DayWeight{0.0f, false};
    }
}

} // namespace

float CTask::priorityScoreForDate(const CFixedDate& date) const
{
    float priority = ratio(countdownForDate(date), daysInTargetRangeForDate(date));
    if (completionForDate(date))
        priority -= kCompletedPenalty;
    return priority;
}

float CTask::trevanceScoreForDate(const CFixedDate& date) const
{
    const std::uint32_t last = lastTargetOffsetForDate(date);
    const std::uint32_t lookBack = 3 * last < kShortestLookBack + 1 ? kShortestLookBack : 3 * last;
    std::int64_t offset = std::int64_t{dayOffsetFromDate(date)} - 1;
    if (offset < 0)
        return 0.0f;

    const float scale = static_cast<float>(lookBack);
    std::uint32_t k = lookBack;
    float sum = 0.0f;
    unsigned counted = 0;

    // Days after the last record have none to read: like the date queries, they count as overdue
    // and not completed. Their weights form a series, summed at once.
    const std::int64_t lastRecord = std::int64_t{dayCount()} - 1;
    if (offset > lastRecord) {
        const std::int64_t missing = std::min<std::int64_t>(offset - lastRecord, k);
        const double weights = (double(missing) * (2.0 * double(k) - double(missing) + 1.0) / 2.0) / double(lookBack);
        sum -= static_cast<float>(weights);
        k -= static_cast<std::uint32_t>(missing);
        offset = lastRecord;
    }

    const _DayData* const records = mDayData.data();
    for (; k > 0 && offset >= 0; --k, --offset) {
        const _DayData& record = records[offset];
        const DayWeight day = weightOfDay(record.targetArea, record.completion != 0);
        sum += day.weight * (static_cast<float>(k) / scale);
        if (day.counted)
            ++counted;
    }
    return counted == 0 ? 0.0f : sum / static_cast<float>(counted);
}

int CTask::compareScoreType(const CTask& other, int scoreType) const
{
    const CFixedDate today = CGlobal::sharedGlobal().currentDate();
    return trevance::TaskSortKey::forScoreType(*this, scoreType, today)
        .compare(trevance::TaskSortKey::forScoreType(other, scoreType, today));
}

int CTask::compareNameAscending(const CTask& other) const
{
    return trevance::TaskSortKey::forName(*this).compare(trevance::TaskSortKey::forName(other));
}

int CTask::compareOrdinalAscending(const CTask& other) const
{
    return trevance::TaskSortKey::forOrdinal(*this).compare(trevance::TaskSortKey::forOrdinal(other));
}

void CTask::changeStartDate(const CFixedDate& date)
{
    // Positive when the start moves earlier.
    const std::int64_t delta = date.daysUntilDate(mStartDate);
    const std::int64_t count = dayCount();
    const std::int64_t newCount = count + delta;
    PLATFORM_ASSERT(newCount <= std::numeric_limits<unsigned>::max(), "CTask",
                    QStringLiteral("a start %1 days earlier needs more records than a task holds").arg(delta));
    mStartDate = date;

    if (delta >= 0) {
        std::vector<_DayData> records(static_cast<std::size_t>(newCount), _DayData{});
        std::copy(mDayData.begin(), mDayData.end(), records.begin() + delta);
        mDayData = std::move(records);
        const unsigned shift = static_cast<unsigned>(delta);
        for (std::size_t i = 0; i < mTargetRanges.size(); ++i) {
            CTargetRange& range = mTargetRanges[i];
            if (i + 1 < mTargetRanges.size()) {
                range.setStartDayOffset(range.startDayOffset() + shift);
            } else {
                // The earliest range stretches back over the new leading days.
                if (range.startDayOffset() + shift < mDayData.size())
                    mDayData[range.startDayOffset() + shift].hasTargetRange = 0;
                range.setStartDayOffset(0);
            }
        }
    } else if (newCount < 1) {
        // The new start lies on or after the first day without a record: no old record is of that
        // day, so it starts empty, under the latest range (the one in force from its start on).
        mDayData.assign(1, _DayData{});
        if (!mTargetRanges.empty()) {
            CTargetRange latest = mTargetRanges.front();
            latest.setStartDayOffset(0);
            mTargetRanges.assign(1, latest);
        }
    } else {
        // Old day `first` becomes day 0.
        const unsigned first = static_cast<unsigned>(-delta);
        mDayData.erase(mDayData.begin(), mDayData.begin() + first);
        const bool rangeStartsOnFirst =
            std::any_of(mTargetRanges.begin(), mTargetRanges.end(),
                        [first](const CTargetRange& range) { return range.startDayOffset() == first; });
        bool inForceFound = false;
        std::vector<CTargetRange> kept;
        // Latest start first: the first range found before day `first` is the one in force there.
        for (CTargetRange range : mTargetRanges) {
            if (range.startDayOffset() >= first) {
                range.setStartDayOffset(range.startDayOffset() - first);
                kept.push_back(range);
            } else if (!rangeStartsOnFirst && !inForceFound) {
                inForceFound = true;
                range.setStartDayOffset(0);
                kept.push_back(range);
            }
        }
        mTargetRanges = std::move(kept);
    }
    if (!mDayData.empty() && !mTargetRanges.empty())
        mDayData[0].hasTargetRange = 1;
    updateTargetAreasStartingAtDayOffset(0);
}
