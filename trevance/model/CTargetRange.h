#pragma once

#include "platform/plist/PropertyListResult.h"

#include <QVariantMap>

#include <cstdint>

static_assert(sizeof(unsigned) == sizeof(std::uint32_t), "day offsets are 32-bit");

// From its start day on, how many days after the previous completion the next one is expected:
// no sooner than the first target offset and no later than the last one; or inactive.
class CTargetRange {
public:
    CTargetRange(unsigned startDayOffset, unsigned firstTargetOffset, unsigned lastTargetOffset, bool active)
        : mStartDayOffset(startDayOffset)
        , mFirstTargetOffset(firstTargetOffset)
        , mLastTargetOffset(lastTargetOffset)
        , mActive(active)
    {
    }

    unsigned startDayOffset() const { return mStartDayOffset; }
    unsigned firstTargetOffset() const { return mFirstTargetOffset; }
    unsigned lastTargetOffset() const { return mLastTargetOffset; }
    bool active() const { return mActive; }

    void setStartDayOffset(unsigned offset) { mStartDayOffset = offset; }
    // first > last is a programming error.
    void setFirstTargetOffset(unsigned firstTargetOffset, unsigned lastTargetOffset, bool active);

    bool isApplicableToDayOffset(unsigned offset) const { return mStartDayOffset <= offset; }

    // Target area of day `target` after the completion on day `completion` (-1: none yet):
    // 0 too early, 1 in range, 2 due, 3 overdue, 5 inactive. Sums wrap in 32 bits.
    int targetAreaForCompletionDayOffset(int completion, unsigned target) const
    {
        const std::uint32_t c = static_cast<std::uint32_t>(completion);
        if (!mActive)
            return 5;
        if (c + mFirstTargetOffset > target)
            return 0;
        const std::uint32_t due = c + mLastTargetOffset;
        if (due < target)
            return 3;
        return target == due ? 2 : 1;
    }

    // Days past the due day (active) or since the completion (inactive), within -999..999.
    int countdownForCompletionDayOffset(int completion, unsigned target) const
    {
        const std::uint32_t last = mActive ? mLastTargetOffset : 0;
        const int v = static_cast<int>(target - last - static_cast<std::uint32_t>(completion));
        return v < -999 ? -999 : (v > 999 ? 999 : v);
    }

    // 1 when `other` starts later, -1 when earlier, 0 on the same day: latest start sorts first.
    int compareDescendingStartDayOffsetTo(const CTargetRange& other) const
    {
        if (other.mStartDayOffset > mStartDayOffset)
            return 1;
        return other.mStartDayOffset < mStartDayOffset ? -1 : 0;
    }

    // {"StartDayOffset", "MinimumDays", "MaximumDays", "Active"}, as files and pasteboards hold it.
    QVariantMap propertyListRepresentation() const;
    // The range of such a dictionary, from the XML form (numbers; a missing "Active" is NO) or
    // the old text form (decimal strings; a missing "Active" is YES). A missing or unreadable
    // offset is an error; offsets given the wrong way round are swapped.
    static platform::PropertyListResult<CTargetRange>
    targetRangeWithPropertyListRepresentation(const QVariantMap& representation);

    friend bool operator==(const CTargetRange&, const CTargetRange&) = default;

private:
    unsigned mStartDayOffset;
    unsigned mFirstTargetOffset;
    unsigned mLastTargetOffset;
    bool mActive;
};
