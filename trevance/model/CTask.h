#pragma once

#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "platform/services/Result.h"
#include "trevance/model/CTargetRange.h"
#include "trevance/model/ScoreType.h"
#include "trevance/model/TargetRangeInfo.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

// One record per day of a task. Only the completion and the range mark are stored facts; the
// target area and the countdown are computed by the task.
struct _DayData {
    char completion;
    char hasTargetRange;
    int targetArea;
    int countdown;

    friend bool operator==(const _DayData&, const _DayData&) = default;
};

// One row of a document: a name, a start day, one record per day from the start day on and the
// target ranges that classify those days.
//
// Days are addressed by date or by day offset from the start day. Each day has a target area
// (trevance::TargetArea); the date queries also answer kBeforeStart before the start day and
// kOverdue after the last record. The ranges are kept latest start first, and one always starts at
// offset 0. Offsets beyond the records, a missing range and inverted offsets are programming
// errors reported to the platform's assertion handler; the date operations ignore dates that are
// not included.
class CTask {
public:
    // Records up to 120 days past the current day of CGlobal, and one range from the start day
    // with `info`.
    CTask(const QString& name, const CFixedDate& startDate, const trevance::TargetRangeInfo& info);

    CTask(CTask&&) = delete;
    CTask& operator=(const CTask&) = delete;
    CTask& operator=(CTask&&) = delete;

    // A new task with a copy of everything.
    std::unique_ptr<CTask> copy() const;

    const QString& name() const { return mName; }
    void setName(const QString& name) { mName = name; }
    const CFixedDate& startDate() const { return mStartDate; }
    // Replaces the start day only; the records stay where they are.
    void setStartDate(const CFixedDate& date) { mStartDate = date; }
    unsigned ordinal() const { return mOrdinal; }
    void setOrdinal(unsigned ordinal) { mOrdinal = ordinal; }

    unsigned dayCount() const { return static_cast<unsigned>(mDayData.size()); }
    // New records are zero and get computed; shrinking drops the last records.
    void setDayCount(unsigned count);
    // Grows the records to cover the 120 days from `today` on (and at least 10); never shrinks.
    void updateForCurrentDate(const CFixedDate& today);
    // The first day without a record.
    CFixedDate endDate() const;

    int dayOffsetFromDate(const CFixedDate& date) const { return mStartDate.daysUntilDate(date); }
    bool includesDayOffset(int offset) const { return offset >= 0 && static_cast<unsigned>(offset) < dayCount(); }
    bool includesDate(const CFixedDate& date) const { return includesDayOffset(dayOffsetFromDate(date)); }

    bool completionForDayOffset(unsigned offset) const { return dayDataForOffset(offset).completion != 0; }
    bool hasTargetRangeForDayOffset(unsigned offset) const { return dayDataForOffset(offset).hasTargetRange != 0; }
    int targetAreaForDayOffset(unsigned offset) const { return dayDataForOffset(offset).targetArea; }
    int countdownForDayOffset(unsigned offset) const { return dayDataForOffset(offset).countdown; }

    bool completionForDate(const CFixedDate& date) const;
    bool hasTargetRangeForDate(const CFixedDate& date) const;
    int countdownForDate(const CFixedDate& date) const;
    int targetAreaForDate(const CFixedDate& date) const;

    void toggleCompletionForDayOffset(int offset);
    void toggleCompletionForDate(const CFixedDate& date);
    void setCompletionForDate(bool completion, const CFixedDate& date);

    // Adds a default range starting on `date`.
    void addTargetRangeForDate(const CFixedDate& date);
    // Changes the range that starts on `date`.
    void setTargetRangeInfoForDate(const trevance::TargetRangeInfo& info, const CFixedDate& date);
    // Changes the range in force on `date`.
    void setTargetRangeInfoApplicableToDate(const trevance::TargetRangeInfo& info, const CFixedDate& date);
    // Removes the range that starts on `date`; the range on the start day cannot be removed.
    void deleteTargetRangeForDate(const CFixedDate& date);
    std::optional<trevance::TargetRangeInfo> targetRangeInfoForDate(const CFixedDate& date) const;
    std::optional<trevance::TargetRangeInfo> targetRangeInfoApplicableToDate(const CFixedDate& date) const;
    // The start of the next later range: the start day for a date before it, none beyond the
    // records or when the range in force is the latest.
    std::optional<CFixedDate> dateOfTargetRangeAfterDate(const CFixedDate& date) const;
    // The start of the range in force on the day before `date`; none on the start day and
    // beyond the records.
    std::optional<CFixedDate> dateOfTargetRangePriorToDate(const CFixedDate& date) const;

    // Scores and comparisons. The comparisons answer a trevance::ComparisonResult for the current
    // day of CGlobal; each is a total order (see trevance::TaskSortKey).

    // The countdown of `date` over the width of its target window; 10000 less when completed.
    float priorityScoreForDate(const CFixedDate& date) const;
    // The recency-weighted punctuality of the days before `date`: 1 on time, 0.5 late, less for
    // overdue days and early completions; 0 without a counted day.
    float trevanceScoreForDate(const CFixedDate& date) const;
    // A trevance::ScoreType; any other value compares by ordinal.
    int compareScoreType(const CTask& other, int scoreType) const;
    int compareDueDateAscending(const CTask& other) const { return compareScoreType(other, trevance::kScoreDueDate); }
    int comparePriorityDescending(const CTask& other) const
    {
        return compareScoreType(other, trevance::kScorePriority);
    }
    int compareTrevanceAscending(const CTask& other) const { return compareScoreType(other, trevance::kScoreTrevance); }
    // Case-sensitive by character code, then by ordinal.
    int compareNameAscending(const CTask& other) const;
    int compareOrdinalAscending(const CTask& other) const;

    // Moves the start day and keeps every completion on its calendar day: an earlier start adds
    // empty leading days and stretches the first range back; a later one drops the days before
    // it and starts the range then in force on the new start day.
    void changeStartDate(const CFixedDate& date);

    // The dictionary that files and pasteboards hold: "Name"; "StartDate", midnight GMT of the
    // start day; "DayData", one big-endian 32-bit word per record (bit 0 the completion, bit 1
    // the range mark); "TargetRanges", latest start first.
    QVariantMap propertyListRepresentation() const;
    // The task of such a dictionary, from the XML form or the old text form, its records as the
    // dictionary holds them (not grown for the current day) and recomputed. Outside input, so:
    // the ranges are sorted, one per start day, the earliest moved to day 0 and those beyond the
    // records dropped (no ranges: the default range from day 0); a missing or mistyped "Name" or
    // "DayData", a mistyped "TargetRanges" or range, more than trevance::kMaximumTaskDayCount
    // records, or a start day that would need more once grown for the current day (or lies as
    // far in the future) is an error. A "StartDate" that is no date is logged and read as the
    // current day. The time zone is the one the C library last loaded
    // (tzset), as trevance::readTaskList does once per list.
    static platform::Result<std::unique_ptr<CTask>>
    taskWithPropertyListRepresentation(const QVariantMap& representation);

    static trevance::TargetRangeInfo defaultTargetRangeInfo() { return trevance::TargetRangeInfo{}; }
    static trevance::TargetRangeInfo targetRangeInfoWithFirstTargetOffset(unsigned firstTargetOffset,
                                                                          unsigned lastTargetOffset, bool active)
    {
        return trevance::TargetRangeInfo{firstTargetOffset, lastTargetOffset, active};
    }

    // Internal: used by the model, the file format and the start-date change.

    _DayData dayDataForOffset(unsigned offset) const;
    void setDayDataForOffset(const _DayData& data, unsigned offset);
    // Writes the completion and recomputes from that day.
    void setCompletionForDayOffset(bool completion, unsigned offset);
    // These three write one field and recompute nothing.
    void setHasTargetRange(bool hasTargetRange, unsigned offset);
    void setTargetArea(int targetArea, unsigned offset);
    void setCountdown(int countdown, unsigned offset);
    void clearDayDataForOffset(unsigned offset);
    const std::vector<_DayData>& dayData() const { return mDayData; }
    void setDayData(const std::vector<_DayData>& dayData) { mDayData = dayData; }
    const std::vector<CTargetRange>& targetRanges() const { return mTargetRanges; }
    void setTargetRanges(const std::vector<CTargetRange>& ranges) { mTargetRanges = ranges; }

    CFixedDate dateFromDayOffset(unsigned offset) const;
    // Index of the range in force on that day.
    unsigned targetRangeIndexApplicableToDayOffset(unsigned offset) const;
    CTargetRange targetRangeApplicableToDayOffset(unsigned offset) const;
    // The range that starts on that day.
    std::optional<CTargetRange> targetRangeForDayOffset(unsigned offset) const;
    unsigned lastTargetOffsetForDate(const CFixedDate& date) const;
    // Length of the target window of the range in force: last + 1 - first.
    unsigned daysInTargetRangeForDate(const CFixedDate& date) const;
    // The latest completed day before `offset`, or trevance::kNoIndex.
    int completionDayOffsetBeforeDayOffset(unsigned offset) const;

    void addDefaultTargetRangeWithStartDayOffset(unsigned offset);
    // Adds a range, marks its start day and recomputes from there.
    void addTargetRangeWithStartDayOffset(unsigned startDayOffset, unsigned firstTargetOffset,
                                          unsigned lastTargetOffset, bool active);
    void setTargetRangeInfoForDayOffset(const trevance::TargetRangeInfo& info, unsigned offset);
    void resortTargetRanges();
    // Recomputes marks, areas and countdowns from `offset` to the last record.
    void updateTargetAreasStartingAtDayOffset(unsigned offset);

private:
    CTask(const CTask&) = default;
    // The given records and ranges (valid, latest start first, one at offset 0), recomputed.
    CTask(const QString& name, const CFixedDate& startDate, std::vector<_DayData> records,
          std::vector<CTargetRange> ranges);

    // Reports an offset beyond the records on behalf of `method`.
    void requireRecord(unsigned offset, const char* method) const;

    QString mName;
    CFixedDate mStartDate;
    std::vector<_DayData> mDayData;
    std::vector<CTargetRange> mTargetRanges;
    unsigned mOrdinal = 0;
};
