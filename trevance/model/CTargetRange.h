#pragma once

#include "platform/services/Result.h"
#include "trevance/model/ComparisonResult.h"
#include "trevance/model/TargetArea.h"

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

    // Target area of day `target` after the completion on day `completion` (trevance::kNoIndex:
    // none yet); never kBeforeStart. Sums wrap in 32 bits.
    int targetAreaForCompletionDayOffset(int completion, unsigned target) const
    {
        const std::uint32_t c = static_cast<std::uint32_t>(completion);
        if (!mActive)
            return trevance::kInactive;
        if (c + mFirstTargetOffset > target)
            return trevance::kTooEarly;
        const std::uint32_t due = c + mLastTargetOffset;
        if (due < target)
            return trevance::kOverdue;
        return target == due ? trevance::kDue : trevance::kInRange;
    }

    // Days past the due day (active) or since the completion (inactive), within -999..999.
    int countdownForCompletionDayOffset(int completion, unsigned target) const
    {
        const std::uint32_t last = mActive ? mLastTargetOffset : 0;
        const int v = static_cast<int>(target - last - static_cast<std::uint32_t>(completion));
        return v < -999 ? -999 : (v > 999 ? 999 : v);
    }

    // Descending when `other` starts later, ascending when earlier: latest start sorts first.
    int compareDescendingStartDayOffsetTo(const CTargetRange& other) const
    {
        if (other.mStartDayOffset > mStartDayOffset)
            return trevance::kOrderedDescending;
        return other.mStartDayOffset < mStartDayOffset ? trevance::kOrderedAscending : trevance::kOrderedSame;
    }

    // {"StartDayOffset", "MinimumDays", "MaximumDays", "Active"}, as files and pasteboards hold it.
    QVariantMap propertyListRepresentation() const;
    // The range of such a dictionary, from the XML form (numbers; a missing "Active" is NO) or
    // the old text form (decimal strings; a missing "Active" is YES). A missing or unreadable
    // offset is an error; offsets given the wrong way round are swapped.
    static platform::Result<CTargetRange> targetRangeWithPropertyListRepresentation(const QVariantMap& representation);

    friend bool operator==(const CTargetRange&, const CTargetRange&) = default;

private:
    unsigned mStartDayOffset;
    unsigned mFirstTargetOffset;
    unsigned mLastTargetOffset;
    bool mActive;
};
