/*
 * Tests the day records a task keeps (completion, range mark, area, countdown) and the list of
 * target ranges they are derived from. The fixture pins the current day, because the number of
 * records follows it. Edits are checked in two ways: against tables worked out by hand, and
 * against a slow recomputation that takes only the ranges and completion flags from the task and
 * derives the rest. Misuse must raise an assertion and leave the task as it was, while date-based
 * calls outside the records are quietly ignored.
 */
#include "trevance/model/CTask.h"

#include "platform/services/AssertionHandler.h"
#include "trevance/model/CGlobal.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

// Expected record counts and offsets are written relative to this day, so they hold only while the
// fixture has it installed as the current day.
const CFixedDate kToday(2007, 1, 10);

// The records as the invariants define them: the range with the greatest start in force, the
// latest earlier completion, a mark exactly on each range's start day.
std::vector<_DayData> recomputedRecords(const CTask& task)
{
    // The completion starts at -1, the day before the start, which is what the ranges expect when
    // nothing has been completed yet.
    std::vector<_DayData> records(task.dayCount());
    int completion = -1;
    for (unsigned day = 0; day < task.dayCount(); ++day) {
        // Every range is looked at for every day, so the result does not depend on the order of
        // the task's list.
        const CTargetRange* inForce = nullptr;
        bool mark = false;
        for (const CTargetRange& range : task.targetRanges()) {
            if (range.startDayOffset() <= day && (!inForce || range.startDayOffset() > inForce->startDayOffset()))
                inForce = &range;
            mark = mark || range.startDayOffset() == day;
        }
        // The completion flag is input here, not a result: it is copied from the task, so a test
        // that cares which days are completed has to check that itself.
        const bool completed = task.dayData()[day].completion != 0;
        // Some range must start on day 0 whenever there are records, or nothing is in force on the
        // first day and this dereferences null.
        records[day] = _DayData{static_cast<char>(completed), static_cast<char>(mark),
                                inForce->targetAreaForCompletionDayOffset(completion, day),
                                inForce->countdownForCompletionDayOffset(completion, day)};
        // Updated only after the day's own record is made, because a completion counts from the
        // next day. With window 3 to 5 and a completion on day 5, day 5 still shows countdown 1
        // and day 6 starts again at -4.
        if (completed)
            completion = static_cast<int>(day);
    }
    return records;
}

::testing::AssertionResult recordsAreConsistent(const CTask& task)
{
    // Stops at the first day that differs. The completion appears only among the actual values,
    // since the expected one is a copy of it.
    const std::vector<_DayData> expected = recomputedRecords(task);
    for (unsigned day = 0; day < task.dayCount(); ++day) {
        const _DayData& actual = task.dayData()[day];
        if (!(actual == expected[day])) {
            return ::testing::AssertionFailure()
                << "day " << day << ": completion " << int(actual.completion) << " mark " << int(actual.hasTargetRange)
                << " area " << actual.targetArea << " countdown " << actual.countdown << ", expected mark "
                << int(expected[day].hasTargetRange) << " area " << expected[day].targetArea << " countdown "
                << expected[day].countdown;
        }
    }
    return ::testing::AssertionSuccess();
}

// Passes only if the operation throws InternalInconsistency naming the given source. Other
// exceptions are not caught here and reach the test framework.
template <typename Operation> void expectProgrammingError(const char* source, Operation&& operation)
{
    try {
        operation();
        // Unlike FAIL, this does not return, so the caller can go on to check that the task is
        // unchanged.
        ADD_FAILURE() << "no assertion";
    } catch (const platform::InternalInconsistency& e) {
        EXPECT_EQ(e.source(), QString::fromUtf8(source));
    }
}

// Replaces the process-wide current day for the length of one test. Tasks must be made after SetUp
// has run, since their record count depends on that day.
class CTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the next line overwrites it; TearDown dereferences the saved value without a
        // check and relies on this.
        mPrevious = CGlobal::sharedGlobal().currentDate();
        CGlobal::sharedGlobal().setCurrentDate(kToday);
    }
    void TearDown() override { CGlobal::sharedGlobal().setCurrentDate(*mPrevious); }

    // A task whose start day lies `startFromToday` days from today.
    static std::unique_ptr<CTask> makeTask(int startFromToday = 0,
                                           const trevance::TargetRangeInfo& info = CTask::defaultTargetRangeInfo())
    {
        return std::make_unique<CTask>(QStringLiteral("Water the plants"), kToday.addDays(startFromToday), info);
    }

private:
    std::optional<CFixedDate> mPrevious;
};

TEST_F(CTaskTest, NewTaskCoversTheNext120DaysWithTheDefaultRange)
{
    const auto task = makeTask();
    EXPECT_EQ(task->name(), QStringLiteral("Water the plants"));
    EXPECT_TRUE(task->startDate().isEqualToDate(kToday));
    EXPECT_EQ(task->ordinal(), 0u);
    ASSERT_EQ(task->dayCount(), 120u);
    EXPECT_TRUE(task->endDate().isEqualToDate(kToday.addDays(120)));
    ASSERT_EQ(task->targetRanges().size(), 1u);
    EXPECT_EQ(task->targetRanges()[0], CTargetRange(0, 3, 5, true));
    // With window 3 to 5 and the day before the start as completion, day 0 is one day after it.
    // Days 0 and 1 are too early, 2 and 3 in range, day 4 is due and the rest are overdue.
    const int earlyAreas[] = {0, 0, 1, 1, 2};
    for (unsigned day = 0; day < 120; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(task->targetAreaForDayOffset(day), day < 5 ? earlyAreas[day] : 3);
        // The due day is -1 + 5 = 4. The cap of 999 is not reached within 120 days: day 119 gives
        // 115.
        EXPECT_EQ(task->countdownForDayOffset(day), std::min(static_cast<int>(day) - 4, 999));
        EXPECT_EQ(task->hasTargetRangeForDayOffset(day), day == 0);
        EXPECT_FALSE(task->completionForDayOffset(day));
    }
}

TEST_F(CTaskTest, RecordCountFollowsTheStartDay)
{
    struct Case {
        int startFromToday;
        unsigned dayCount;
    };
    // Records reach 120 days past today, but there are at least 10: a start 100 days ahead leaves
    // 20, and 111 days ahead would leave 9 and gets 10.
    const Case cases[] = {{0, 120}, {-30, 150}, {-7300, 7420}, {100, 20}, {110, 10}, {111, 10}, {500, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startFromToday);
        const auto task = makeTask(c.startFromToday);
        EXPECT_EQ(task->dayCount(), c.dayCount);
        EXPECT_TRUE(recordsAreConsistent(*task));
    }
}

TEST_F(CTaskTest, GivenInfoAppliesFromTheStartDay)
{
    const auto task = makeTask(0, {1, 2, false});
    EXPECT_EQ(task->targetRanges()[0], CTargetRange(0, 1, 2, false));
    EXPECT_EQ(task->targetAreaForDayOffset(3), 5);
    // The inverted window is reported by the task, not by the range, whose own setter names
    // CTargetRange as the source.
    expectProgrammingError("CTask", [] { makeTask(0, {6, 5, true}); });
}

struct AddedRange {
    unsigned start, first, last;
    bool active;
};

// Input and expected outcome for the first 12 days. The ranges are those added after the start
// day's own, while the marks include day 0.
struct WorkedExample {
    const char* name;
    trevance::TargetRangeInfo startInfo;
    std::vector<AddedRange> ranges;
    std::vector<unsigned> completions;
    std::vector<unsigned> marks;
    std::array<int, 12> areas;
    std::array<int, 12> countdowns;
};

// In the second example the completion of day 2 carries over the range boundary: day 6 is inactive
// and shows 4 days since it. Day 9 is active again with window 1 to 2 and lies two days after the
// completion of day 7, so it is due.
const WorkedExample kWorkedExamples[] = {
    {"one range, one completion",
     {3, 5, true},
     {},
     {5},
     {0},
     {0, 0, 1, 1, 2, 3, 0, 0, 1, 1, 2, 3},
     {-4, -3, -2, -1, 0, 1, -4, -3, -2, -1, 0, 1}},
    {"across range boundaries",
     {2, 3, true},
     {{6, 3, 5, false}, {9, 1, 2, true}},
     {2, 7},
     {0, 6, 9},
     {0, 1, 2, 0, 1, 2, 5, 5, 5, 2, 3, 3},
     {-2, -1, 0, -2, -1, 0, 4, 5, 1, 0, 1, 2}},
};

// However the completions and ranges are entered, the days come out the same.
enum class Order { RangesThenCompletions, CompletionsBackwardsThenRangesBackwards, ThroughDates };

// Enters one example in the given order. The task must be new, with only its start range and no
// completions, because one of the orders toggles days instead of setting them.
void build(CTask& task, const WorkedExample& example, Order order)
{
    switch (order) {
    case Order::RangesThenCompletions:
        for (const AddedRange& r : example.ranges)
            task.addTargetRangeWithStartDayOffset(r.start, r.first, r.last, r.active);
        for (unsigned day : example.completions)
            task.setCompletionForDayOffset(true, day);
        break;
    // Each edit here lies before the ones already made, so the recomputation has to run into days
    // that already have a completion or a range of their own and leave those intact.
    case Order::CompletionsBackwardsThenRangesBackwards:
        for (auto it = example.completions.rbegin(); it != example.completions.rend(); ++it)
            task.toggleCompletionForDayOffset(static_cast<int>(*it));
        for (auto it = example.ranges.rbegin(); it != example.ranges.rend(); ++it)
            task.addTargetRangeWithStartDayOffset(it->start, it->first, it->last, it->active);
        break;
    case Order::ThroughDates:
        for (unsigned day : example.completions) {
            // Toggling twice must restore the day and all that follow it, even while earlier
            // completions are already in place.
            task.toggleCompletionForDate(task.dateFromDayOffset(day + 1)); // a wrong day, undone below
            task.toggleCompletionForDate(task.dateFromDayOffset(day + 1));
            task.setCompletionForDate(true, task.dateFromDayOffset(day));
        }
        for (const AddedRange& r : example.ranges) {
            // The range has to be added first: setting the info for a date on which no range
            // starts is a programming error.
            const CFixedDate start = task.dateFromDayOffset(r.start);
            task.addTargetRangeForDate(start);
            task.setTargetRangeInfoForDate({r.first, r.last, r.active}, start);
        }
        break;
    }
}

TEST_F(CTaskTest, WorkedExamples)
{
    for (const WorkedExample& example : kWorkedExamples) {
        for (Order order :
             {Order::RangesThenCompletions, Order::CompletionsBackwardsThenRangesBackwards, Order::ThroughDates}) {
            SCOPED_TRACE(::testing::Message() << example.name << ", order " << static_cast<int>(order));
            const auto task = makeTask(0, example.startInfo);
            build(*task, example, order);
            // The tables cover 12 days only; the consistency check below covers the remaining
            // records.
            for (unsigned day = 0; day < 12; ++day) {
                SCOPED_TRACE(::testing::Message() << "day " << day);
                const bool completed =
                    std::find(example.completions.begin(), example.completions.end(), day) != example.completions.end();
                const bool marked = std::find(example.marks.begin(), example.marks.end(), day) != example.marks.end();
                EXPECT_EQ(task->completionForDayOffset(day), completed);
                EXPECT_EQ(task->hasTargetRangeForDayOffset(day), marked);
                EXPECT_EQ(task->targetAreaForDayOffset(day), example.areas[day]);
                EXPECT_EQ(task->countdownForDayOffset(day), example.countdowns[day]);
            }
            // One more than listed, for the range the constructor puts on the start day.
            EXPECT_EQ(task->targetRanges().size(), example.ranges.size() + 1);
            EXPECT_TRUE(recordsAreConsistent(*task));
        }
    }
}

TEST_F(CTaskTest, RangesStayLatestStartFirst)
{
    // The starts are added as 9, 30 and 6, so new ranges have to go in at the front as well as
    // between existing ones.
    const auto task = makeTask();
    task->addTargetRangeWithStartDayOffset(9, 1, 2, true);
    task->addTargetRangeWithStartDayOffset(30, 1, 2, true);
    task->addTargetRangeWithStartDayOffset(6, 3, 5, false);
    std::vector<unsigned> starts;
    for (const CTargetRange& range : task->targetRanges())
        starts.push_back(range.startDayOffset());
    EXPECT_EQ(starts, (std::vector<unsigned>{30, 9, 6, 0}));
    // Indexes count from the latest start: day 8 belongs to the range from 6, which comes third
    // after 30 and 9.
    EXPECT_EQ(task->targetRangeIndexApplicableToDayOffset(8), 2u);
    EXPECT_EQ(task->targetRangeIndexApplicableToDayOffset(9), 1u);
    EXPECT_EQ(task->targetRangeIndexApplicableToDayOffset(5), 3u);
    EXPECT_EQ(task->targetRangeApplicableToDayOffset(100), CTargetRange(30, 1, 2, true));
    EXPECT_EQ(task->targetRangeForDayOffset(6), CTargetRange(6, 3, 5, false));
    // This query wants a range that starts exactly on the day; day 7 is merely covered by the one
    // from 6.
    EXPECT_FALSE(task->targetRangeForDayOffset(7));
}

TEST_F(CTaskTest, TogglingTwiceRestoresEveryRecord)
{
    const auto task = makeTask(-20);
    task->addTargetRangeWithStartDayOffset(15, 1, 2, true);
    task->addTargetRangeWithStartDayOffset(40, 3, 5, false);
    for (unsigned day : {3u, 8u, 16u, 41u})
        task->setCompletionForDayOffset(true, day);
    const std::vector<_DayData> before = task->dayData();
    // The days include both sides of the range starts at 15 and 40, days already completed, and
    // 139, the last of the 140 records.
    for (int day : {0, 3, 4, 14, 15, 16, 39, 40, 45, 139}) {
        SCOPED_TRACE(day);
        task->toggleCompletionForDayOffset(day);
        // Without this check a toggle that did nothing would pass. On day 139 only the completion
        // flag can differ, as no later record exists.
        EXPECT_NE(task->dayData(), before);
        task->toggleCompletionForDayOffset(day);
        EXPECT_EQ(task->dayData(), before);
    }
}

TEST_F(CTaskTest, CompletingADayChangesOnlyLaterDays)
{
    const auto task = makeTask(-10);
    task->addTargetRangeWithStartDayOffset(20, 2, 4, false);
    task->setCompletionForDayOffset(true, 5);
    for (unsigned day = 0; day < 40; ++day) {
        SCOPED_TRACE(day);
        const auto copy = task->copy();
        copy->toggleCompletionForDayOffset(static_cast<int>(day));
        // The toggled day itself is included, since its own area and countdown still count from
        // the completion before it.
        for (unsigned other = 0; other <= day; ++other) {
            EXPECT_EQ(copy->targetAreaForDayOffset(other), task->targetAreaForDayOffset(other));
            EXPECT_EQ(copy->countdownForDayOffset(other), task->countdownForDayOffset(other));
        }
        // The next day always changes: it is one day after a completion on this day, and at least
        // two days after any earlier one. Removing the completion on day 5 takes day 6 from one
        // day back to seven.
        EXPECT_NE(copy->countdownForDayOffset(day + 1), task->countdownForDayOffset(day + 1));
        EXPECT_TRUE(recordsAreConsistent(*copy));
    }
}

TEST_F(CTaskTest, FirstTargetOffsetZeroWithoutCompletionIsAlwaysTooEarly)
{
    // Without a completion the window would open on day -1 + 0, which as an unsigned number is the
    // largest value, so no day reaches it.
    const auto task = makeTask(0, {0, 5, true});
    for (unsigned day = 0; day < task->dayCount(); ++day)
        EXPECT_EQ(task->targetAreaForDayOffset(day), 0) << "day " << day;
    // A real completion ends the wrap: the window now opens on day 2 + 0 and is due on day 2 + 5 =
    // 7.
    task->setCompletionForDayOffset(true, 2);
    EXPECT_EQ(task->targetAreaForDayOffset(3), 1);
    EXPECT_EQ(task->targetAreaForDayOffset(7), 2);
}

TEST_F(CTaskTest, CountdownsAreClamped)
{
    // The start lies far enough back for records beyond offset 1001. An inactive range counts the
    // days since the completion, so day 998 shows 998 and days from 999 on stay at 999.
    const auto task = makeTask(-1100, {3, 5, false});
    task->setCompletionForDayOffset(true, 0);
    EXPECT_EQ(task->countdownForDayOffset(0), 1);
    EXPECT_EQ(task->countdownForDayOffset(998), 998);
    EXPECT_EQ(task->countdownForDayOffset(999), 999);
    EXPECT_EQ(task->countdownForDayOffset(1000), 999);
    EXPECT_EQ(task->countdownForDayOffset(1001), 999);
    EXPECT_EQ(task->targetAreaForDayOffset(1000), 5);

    task->setTargetRangeInfoForDayOffset({3, 2000, true}, 0);
    // With no completion the due day is -1 + 2000 = 1999, so day 0 would be -1999 and is cut to
    // -999, while day 1001 gives -998. Had the completion on day 0 stayed, day 1001 would show
    // -999.
    task->setCompletionForDayOffset(false, 0);
    EXPECT_EQ(task->countdownForDayOffset(0), -999);
    EXPECT_EQ(task->countdownForDayOffset(1001), -998);
}

TEST_F(CTaskTest, DateQueriesOutsideTheRecords)
{
    const auto task = makeTask();
    const CFixedDate before = kToday.addDays(-1);
    const CFixedDate end = task->endDate();
    // Before the start the area is 4; past the last record a task counts as overdue, however far
    // away the date is.
    EXPECT_EQ(task->targetAreaForDate(before), 4);
    EXPECT_EQ(task->targetAreaForDate(end), 3);
    EXPECT_EQ(task->targetAreaForDate(end.addDays(400)), 3);
    EXPECT_EQ(task->targetAreaForDate(kToday), 0);
    EXPECT_EQ(task->targetAreaForDate(end.addDays(-1)), 3);
    // The end date is the first day without a record, so these two dates are the nearest ones
    // outside on either side.
    for (const CFixedDate& outside : {before, end}) {
        SCOPED_TRACE(outside.description().toStdString());
        EXPECT_FALSE(task->includesDate(outside));
        EXPECT_FALSE(task->completionForDate(outside));
        EXPECT_FALSE(task->hasTargetRangeForDate(outside));
        EXPECT_EQ(task->countdownForDate(outside), 0);
        EXPECT_FALSE(task->targetRangeInfoForDate(outside));
        EXPECT_FALSE(task->targetRangeInfoApplicableToDate(outside));
        // From here on come the date-based edits. Outside the records they must do nothing and not
        // assert, unlike the offset-based ones, which treat such an offset as a programming error.
        const std::vector<_DayData> records = task->dayData();
        task->toggleCompletionForDate(outside);
        task->setCompletionForDate(true, outside);
        task->addTargetRangeForDate(outside);
        task->setTargetRangeInfoForDate({1, 1, false}, outside);
        task->setTargetRangeInfoApplicableToDate({1, 1, false}, outside);
        task->deleteTargetRangeForDate(outside);
        EXPECT_EQ(task->dayData(), records);
        EXPECT_EQ(task->targetRanges().size(), 1u);
    }
    EXPECT_TRUE(task->includesDate(kToday));
    EXPECT_TRUE(task->includesDate(end.addDays(-1)));
    // The offset is signed here, so a day before the start can be asked about without wrapping to
    // a large number.
    EXPECT_FALSE(task->includesDayOffset(-1));
    EXPECT_TRUE(task->hasTargetRangeForDate(kToday));
    EXPECT_EQ(task->countdownForDate(kToday), -4);
}

TEST_F(CTaskTest, NeighbouringRangeDates)
{
    const auto task = makeTask();
    task->addTargetRangeWithStartDayOffset(20, 1, 2, true);
    struct Case {
        int offset;
        std::optional<int> after, prior;
    };
    // Both searches are strict: a date on which a range starts does not find that range. Before
    // the start the next range is the one on day 0, and on day 120, past the records, neither
    // search finds anything.
    const Case cases[] = {
        {-5, 0, std::nullopt},
        {-1, 0, std::nullopt},
        {0, 20, std::nullopt},
        {1, 20, 0},
        {19, 20, 0},
        {20, std::nullopt, 0},
        {21, std::nullopt, 20},
        {119, std::nullopt, 20},
        {120, std::nullopt, std::nullopt},
    };
    // Turns the optional dates into offsets from the start, so that a missing date and a wrong one
    // both show in the comparison.
    const auto dayOf = [&](const std::optional<CFixedDate>& date) -> std::optional<int> {
        if (!date)
            return std::nullopt;
        return task->dayOffsetFromDate(*date);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const CFixedDate date = kToday.addDays(c.offset);
        EXPECT_EQ(dayOf(task->dateOfTargetRangeAfterDate(date)), c.after);
        EXPECT_EQ(dayOf(task->dateOfTargetRangePriorToDate(date)), c.prior);
    }
}

TEST_F(CTaskTest, RangeInfoByDate)
{
    const auto task = makeTask();
    task->addTargetRangeForDate(kToday.addDays(20));
    EXPECT_EQ(task->targetRangeInfoForDate(kToday.addDays(20)), CTask::defaultTargetRangeInfo());
    EXPECT_FALSE(task->targetRangeInfoForDate(kToday.addDays(21)));

    // No range starts on day 25, so this changes the one from day 20 that covers it and adds none.
    // Day 19 keeps the settings of the start range.
    task->setTargetRangeInfoApplicableToDate({1, 2, false}, kToday.addDays(25));
    EXPECT_EQ(task->targetRangeInfoForDate(kToday.addDays(20)), (trevance::TargetRangeInfo{1, 2, false}));
    EXPECT_EQ(task->targetRangeInfoApplicableToDate(kToday.addDays(30)), (trevance::TargetRangeInfo{1, 2, false}));
    EXPECT_EQ(task->targetRangeInfoApplicableToDate(kToday.addDays(19)), (trevance::TargetRangeInfo{3, 5, true}));
    EXPECT_EQ(task->targetAreaForDate(kToday.addDays(25)), 5);

    task->setTargetRangeInfoForDate({4, 9, true}, kToday);
    EXPECT_EQ(task->targetRangeInfoForDate(kToday), (trevance::TargetRangeInfo{4, 9, true}));
    EXPECT_EQ(task->lastTargetOffsetForDate(kToday.addDays(3)), 9u);
    // The window includes both ends: 9 - 4 + 1 = 6 days.
    EXPECT_EQ(task->daysInTargetRangeForDate(kToday.addDays(3)), 6u);
    // Day 200 has no record, yet the width is still answered from the latest range, 2 - 1 + 1 = 2.
    EXPECT_EQ(task->daysInTargetRangeForDate(kToday.addDays(200)), 2u);
    EXPECT_TRUE(recordsAreConsistent(*task));

    EXPECT_EQ(CTask::targetRangeInfoWithFirstTargetOffset(7, 8, false), (trevance::TargetRangeInfo{7, 8, false}));
    EXPECT_EQ(CTask::defaultTargetRangeInfo(), (trevance::TargetRangeInfo{3, 5, true}));
}

TEST_F(CTaskTest, DeletingARangeRestoresTheDaysItCovered)
{
    const auto task = makeTask();
    // The completion lies before the added range, so the days from 12 on count from day 10 both
    // with the range and without it.
    task->setCompletionForDayOffset(true, 10);
    const std::vector<_DayData> without = task->dayData();
    task->addTargetRangeWithStartDayOffset(12, 1, 1, false);
    EXPECT_NE(task->dayData(), without);
    // The days from 12 on fall back to the range before it and have to be recomputed, not just
    // lose the mark.
    task->deleteTargetRangeForDate(kToday.addDays(12));
    EXPECT_EQ(task->dayData(), without);
    EXPECT_EQ(task->targetRanges().size(), 1u);
}

TEST_F(CTaskTest, RecordsGrowForTheCurrentDayAndNeverShrinkThere)
{
    const auto task = makeTask();
    task->setCompletionForDayOffset(true, 110);
    // An earlier current day would need fewer records, but none are dropped, as they may hold
    // completions.
    task->updateForCurrentDate(kToday.addDays(-3));
    EXPECT_EQ(task->dayCount(), 120u);
    task->updateForCurrentDate(kToday.addDays(15));
    EXPECT_EQ(task->dayCount(), 135u);
    EXPECT_EQ(task->targetAreaForDayOffset(134), 3);
    EXPECT_TRUE(recordsAreConsistent(*task));

    // An explicit count does cut records. The completion on day 110 survives, and the days grown
    // back after it must count from it.
    task->setDayCount(112);
    EXPECT_EQ(task->dayCount(), 112u);
    task->setDayCount(130);
    EXPECT_FALSE(task->completionForDayOffset(120));
    EXPECT_TRUE(task->completionForDayOffset(110));
    EXPECT_TRUE(recordsAreConsistent(*task));
}

TEST_F(CTaskTest, CopyIsIndependent)
{
    const auto task = makeTask(-5);
    task->setOrdinal(7);
    task->addTargetRangeWithStartDayOffset(8, 1, 2, true);
    task->setCompletionForDayOffset(true, 3);
    const auto copy = task->copy();
    EXPECT_EQ(copy->name(), task->name());
    EXPECT_TRUE(copy->startDate().isEqualToDate(task->startDate()));
    EXPECT_EQ(copy->ordinal(), 7u);
    EXPECT_EQ(copy->dayData(), task->dayData());
    EXPECT_EQ(copy->targetRanges(), task->targetRanges());

    // Every kind of state is changed in the copy (a completion, a range, the name), so anything
    // shared between the two tasks would show in the original.
    copy->toggleCompletionForDayOffset(4);
    copy->setTargetRangeInfoForDayOffset({2, 2, false}, 8);
    copy->setName(QStringLiteral("Other"));
    EXPECT_FALSE(task->completionForDayOffset(4));
    EXPECT_EQ(task->targetRanges()[0], CTargetRange(8, 1, 2, true));
    EXPECT_EQ(task->name(), QStringLiteral("Water the plants"));
}

TEST_F(CTaskTest, InternalRecordAccess)
{
    const auto task = makeTask();
    // These setters store raw values without checking or recomputing them, so areas and countdowns
    // that no range could give are kept as written.
    task->setDayDataForOffset(_DayData{1, 0, 42, -42}, 3);
    EXPECT_EQ(task->dayDataForOffset(3), (_DayData{1, 0, 42, -42}));
    task->setTargetArea(7, 4);
    task->setCountdown(77, 4);
    task->setHasTargetRange(true, 4);
    EXPECT_EQ(task->dayDataForOffset(4), (_DayData{0, 1, 7, 77}));
    task->clearDayDataForOffset(4);
    EXPECT_EQ(task->dayDataForOffset(4), (_DayData{0, 0, 0, 0}));

    // The search is for a completion strictly before the offset, so day 3 does not find itself. An
    // offset past the records is allowed and finds the last completion.
    EXPECT_EQ(task->completionDayOffsetBeforeDayOffset(3), -1);
    EXPECT_EQ(task->completionDayOffsetBeforeDayOffset(4), 3);
    EXPECT_EQ(task->completionDayOffsetBeforeDayOffset(1000), 3);
    EXPECT_EQ(task->completionDayOffsetBeforeDayOffset(0), -1);

    // The walk derives area, countdown and mark anew and keeps the completion, so the raw values
    // on days 3 and 4 vanish. Day 4 comes right after the completion on day 3 and is too early
    // again.
    task->updateTargetAreasStartingAtDayOffset(0);
    EXPECT_TRUE(recordsAreConsistent(*task));
    EXPECT_EQ(task->targetAreaForDayOffset(4), 0);

    std::vector<_DayData> records(12, _DayData{});
    records[5].completion = 1;
    task->setDayData(records);
    // The list is given latest start first, the order the task keeps. Replacing records and ranges
    // wholesale leaves the derived fields to the walk that follows, which also sets the mark on
    // day 6.
    task->setTargetRanges({CTargetRange(6, 1, 1, true), CTargetRange(0, 3, 5, true)});
    task->updateTargetAreasStartingAtDayOffset(0);
    EXPECT_EQ(task->dayCount(), 12u);
    EXPECT_TRUE(task->hasTargetRangeForDayOffset(6));
    EXPECT_TRUE(recordsAreConsistent(*task));
}

TEST_F(CTaskTest, WalkWithoutRangesOrRecordsDoesNothing)
{
    const auto task = makeTask();
    task->setTargetRanges({});
    // Offset 500 is past the 120 records and would normally be an error; with no ranges the walk
    // returns without one.
    EXPECT_NO_THROW(task->updateTargetAreasStartingAtDayOffset(500));
    task->setTargetRanges({CTargetRange(0, 3, 5, true)});
    task->setDayData({});
    EXPECT_NO_THROW(task->updateTargetAreasStartingAtDayOffset(0));
    // Growing from no records at all has to fill in day 0 as well, with no earlier day to go on
    // from.
    EXPECT_NO_THROW(task->setDayCount(5));
    EXPECT_TRUE(recordsAreConsistent(*task));
}

TEST_F(CTaskTest, ProgrammingErrorsAreReportedAndChangeNothing)
{
    // Each operation gets a fresh task, so one error cannot hide or cause another. The offset
    // dayCount() is the first one without a record.
    const std::vector<std::pair<const char*, std::function<void(CTask&)>>> cases = {
        {"read beyond the records", [](CTask& t) { t.dayDataForOffset(t.dayCount()); }},
        {"field beyond the records", [](CTask& t) { t.completionForDayOffset(t.dayCount()); }},
        {"write beyond the records",
         [](CTask& t) {
             t.setDayDataForOffset(_DayData{1, 1, 1, 1}, t.dayCount());
         }},
        {"complete beyond the records", [](CTask& t) { t.setCompletionForDayOffset(true, t.dayCount()); }},
        {"mark beyond the records", [](CTask& t) { t.setHasTargetRange(true, t.dayCount()); }},
        {"clear beyond the records", [](CTask& t) { t.clearDayDataForOffset(t.dayCount()); }},
        {"walk beyond the records", [](CTask& t) { t.updateTargetAreasStartingAtDayOffset(t.dayCount()); }},
        {"range beyond the records", [](CTask& t) { t.addTargetRangeWithStartDayOffset(t.dayCount(), 3, 5, true); }},
        {"no range at the offset",
         [](CTask& t) {
             // Day 7 has a record and is covered by the start range, but no range starts there.
             t.setTargetRangeInfoForDayOffset({3, 5, true}, 7);
         }},
        {"no range on the date",
         [](CTask& t) {
             t.setTargetRangeInfoForDate({3, 5, true}, kToday.addDays(7));
         }},
        {"minimum above maximum",
         [](CTask& t) {
             t.setTargetRangeInfoForDayOffset({6, 5, true}, 0);
         }},
        {"minimum above maximum by date",
         [](CTask& t) {
             t.setTargetRangeInfoApplicableToDate({6, 5, true}, kToday);
         }},
        {"delete the start day's range", [](CTask& t) { t.deleteTargetRangeForDate(kToday); }},
    };
    for (const auto& [name, operation] : cases) {
        SCOPED_TRACE(name);
        const auto task = makeTask();
        // A range and a completion give the task state that a half-done operation would visibly
        // disturb.
        task->addTargetRangeWithStartDayOffset(12, 1, 2, false);
        task->setCompletionForDayOffset(true, 4);
        const auto before = task->copy();
        expectProgrammingError("CTask", [&] { operation(*task); });
        EXPECT_EQ(task->dayData(), before->dayData());
        EXPECT_EQ(task->targetRanges(), before->targetRanges());
    }

    const auto task = makeTask();
    // With the only range starting on day 5, days 0 to 4 have none in force. Both the lookup and
    // the walk must report that.
    task->setTargetRanges({CTargetRange(5, 3, 5, true)});
    expectProgrammingError("CTask", [&] { task->targetRangeIndexApplicableToDayOffset(4); });
    expectProgrammingError("CTask", [&] { task->updateTargetAreasStartingAtDayOffset(0); });
}

// Random edits, each checked against a full recomputation from the invariants.
TEST_F(CTaskTest, IncrementalRecomputationMatchesAFullOneAfterEveryEdit)
{
    const auto task = makeTask(-60);
    // The fixed seed repeats the same edits on every run. The standard defines this generator's
    // output, and a plain remainder is used because the results of the library's distributions may
    // differ between implementations.
    std::mt19937 random(20070110);
    const auto pick = [&](unsigned below) { return static_cast<unsigned>(random() % below); };
    for (int step = 0; step < 400; ++step) {
        const unsigned day = pick(task->dayCount());
        const CFixedDate date = task->dateFromDayOffset(day);
        const unsigned first = pick(6);
        // The last offset is the first plus 0 to 5, so the window is never inverted; about one
        // range in four is inactive.
        const trevance::TargetRangeInfo info{first, first + pick(6), pick(4) != 0};
        switch (pick(6)) {
        case 0:
        case 1:
            task->toggleCompletionForDate(date);
            break;
        case 2:
            // A range is added only where none starts yet, and its settings are then changed
            // through its start date.
            if (!task->hasTargetRangeForDayOffset(day)) {
                task->addTargetRangeForDate(date);
                task->setTargetRangeInfoForDate(info, date);
            }
            break;
        case 3:
            // The range on day 0 is left alone, since deleting it is a programming error.
            if (day > 0 && task->hasTargetRangeForDayOffset(day))
                task->deleteTargetRangeForDate(date);
            break;
        case 4:
            task->setTargetRangeInfoApplicableToDate(info, date);
            break;
        case 5:
            // The current day moves on by one every 40 steps, up to 9 days, so the 180 records can
            // grow to 189 in the middle of the edits.
            task->updateForCurrentDate(kToday.addDays(static_cast<int>(step / 40)));
            break;
        }
        // Stops at the first bad step, because later edits would build on records that are already
        // wrong.
        ASSERT_TRUE(recordsAreConsistent(*task)) << "after step " << step;
    }
    // Makes sure the edits really left several ranges behind, so the checks did not run on the
    // start range alone.
    EXPECT_GT(task->targetRanges().size(), 3u);
}

TEST_F(CTaskTest, CurrentDaySource)
{
    CGlobal& global = CGlobal::sharedGlobal();
    EXPECT_TRUE(global.currentDate().isEqualToDate(kToday));
    // Month 13 of 2006 is January 2007, so this names the day already stored. The month read back
    // shows which of the two values was kept.
    global.setCurrentDate(CFixedDate(2006, 13, 10));
    EXPECT_EQ(global.currentDate().month(), 1); // the same day: the stored value stays
    global.setCurrentDate(CFixedDate(2008, 1, 2));
    EXPECT_TRUE(global.currentDate().isEqualToDate(CFixedDate(2008, 1, 2)));
    global.updateDate();
    EXPECT_TRUE(global.currentDate().isEqualToDate(CFixedDate::fixedDate()));
}

} // namespace
