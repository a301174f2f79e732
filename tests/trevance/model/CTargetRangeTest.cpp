/*
 * Checks how a range classifies a day by its distance from the last completion, and how far that
 * day lies from the due day. One table of cases goes through both queries on the same range, so
 * area and countdown are tested against the same inputs. Smaller tests cover the ordering by start
 * day, the days a range applies to and the refusal of an inverted window.
 */
#include "trevance/model/CTargetRange.h"

#include "platform/services/AssertionHandler.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(CTargetRange, ClassifiesAndCountsDownWithThirtyTwoBitSums)
{
    struct Case {
        unsigned first, last;
        bool active;
        int completion;
        unsigned target;
        int area, countdown;
    };
    // With completion 10 and window 3 to 5, days 13 and 14 are in range (1), day 15 is due (2) and
    // later days are overdue (3). The countdown is the day minus 15, kept within -999 and 999.
    const Case cases[] = {
        // No completion yet: the day before the start counts as the completion.
        {3, 5, true, -1, 0, 0, -4},
        {3, 5, true, -1, 2, 1, -2},
        {3, 5, true, -1, 4, 2, 0},
        {3, 5, true, -1, 5, 3, 1},
        {3, 5, true, 10, 12, 0, -3},
        {3, 5, true, 10, 13, 1, -2},
        {3, 5, true, 10, 15, 2, 0},
        {3, 5, true, 10, 16, 3, 1},
        {5, 5, true, 10, 15, 2, 0}, // a one-day window is due at once
        {0, 5, true, -1, 0, 0, -4}, // 0 - 1 is the largest value: too early on every day
        {0, 5, true, -1, UINT_MAX - 1, 0, -6},
        {1, 1, true, 4, 5, 2, 0},
        {0, 0, true, 4, 5, 3, 1},
        {3, 5, false, 10, 12, 5, 2}, // inactive: days since the completion
        {3, 5, false, -1, 0, 5, 1},
        {3, 5, false, 0, 1000, 5, 999},
        {3, 5, false, 0, 999, 5, 999},
        {3, 5, false, 0, 998, 5, 998},
        {3, 2000, true, -1, 0, 0, -999},
        {3, 2000, true, -1, 1001, 1, -998},
        {0, UINT_MAX, true, 5, 6, 3, 2}, // the due day wraps to before the completion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first " << c.first << " last " << c.last << " active " << c.active
                                          << " completion " << c.completion << " target " << c.target);
        const CTargetRange range(0, c.first, c.last, c.active);
        EXPECT_EQ(range.targetAreaForCompletionDayOffset(c.completion, c.target), c.area);
        EXPECT_EQ(range.countdownForCompletionDayOffset(c.completion, c.target), c.countdown);
    }
}

TEST(CTargetRange, ComparesStartsDescendingAndTellsApplicability)
{
    const CTargetRange early(2, 3, 5, true);
    const CTargetRange late(9, 3, 5, true);
    const CTargetRange huge(UINT_MAX, 3, 5, true);
    EXPECT_EQ(early.compareDescendingStartDayOffsetTo(late), 1);
    EXPECT_EQ(late.compareDescendingStartDayOffsetTo(early), -1);
    // Only the starts are compared: these two differ in window and active flag and still tie.
    EXPECT_EQ(late.compareDescendingStartDayOffsetTo(CTargetRange(9, 0, 0, false)), 0);
    EXPECT_EQ(early.compareDescendingStartDayOffsetTo(huge), 1); // unsigned comparison
    EXPECT_FALSE(early.isApplicableToDayOffset(1));
    EXPECT_TRUE(early.isApplicableToDayOffset(2));
    // A range has no end of its own; it applies from its start day on.
    EXPECT_TRUE(early.isApplicableToDayOffset(UINT_MAX));
}

TEST(CTargetRange, SettersStoreAndRefuseInvertedOffsets)
{
    CTargetRange range(4, 3, 5, true);
    range.setStartDayOffset(7);
    // Equal offsets are accepted and make a one-day window; the start stays 7.
    range.setFirstTargetOffset(2, 2, false);
    EXPECT_EQ(range, CTargetRange(7, 2, 2, false));
    try {
        range.setFirstTargetOffset(6, 5, true);
        FAIL() << "no assertion";
    } catch (const platform::InternalInconsistency& e) {
        EXPECT_EQ(e.source(), QStringLiteral("CTargetRange"));
    }
    EXPECT_EQ(range, CTargetRange(7, 2, 2, false));
}

} // namespace
