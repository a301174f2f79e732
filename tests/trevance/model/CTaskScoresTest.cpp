#include "platform/services/AssertionHandler.h"
#include "tests/trevance/TodayFixture.h"
#include "trevance/model/CTask.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

class CTaskScoresTest : public TodayFixture {
protected:
    // A task started `daysAgo` days before today, completed on the given day offsets.
    static std::unique_ptr<CTask> makeTask(int daysAgo, const std::vector<unsigned>& completions = {},
                                           const trevance::TargetRangeInfo& info = CTask::defaultTargetRangeInfo())
    {
        auto task = std::make_unique<CTask>(QStringLiteral("Task"), kToday.addDays(-daysAgo), info);
        for (unsigned day : completions)
            task->setCompletionForDayOffset(true, day);
        return task;
    }

    // Every completed calendar day of a task.
    static std::vector<int> completedDayNumbers(const CTask& task)
    {
        std::vector<int> days;
        for (unsigned offset = 0; offset < task.dayCount(); ++offset)
            if (task.completionForDayOffset(offset))
                days.push_back(task.dateFromDayOffset(offset).dayNumber());
        return days;
    }

    // Starts (as calendar days) and settings of the ranges, latest first.
    struct RangeOnDay {
        CFixedDate start;
        trevance::TargetRangeInfo info;
    };
    static void expectRanges(const CTask& task, const std::vector<RangeOnDay>& expected)
    {
        ASSERT_EQ(task.targetRanges().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const CTargetRange& range = task.targetRanges()[i];
            EXPECT_TRUE(task.dateFromDayOffset(range.startDayOffset()).isEqualToDate(expected[i].start))
                << "range " << i << " starts on offset " << range.startDayOffset();
            EXPECT_EQ((trevance::TargetRangeInfo{range.firstTargetOffset(), range.lastTargetOffset(), range.active()}),
                      expected[i].info);
        }
        for (unsigned offset = 0; offset < task.dayCount(); ++offset) {
            bool starts = false;
            for (const CTargetRange& range : task.targetRanges())
                starts = starts || range.startDayOffset() == offset;
            EXPECT_EQ(task.hasTargetRangeForDayOffset(offset), starts) << "mark on offset " << offset;
        }
        const auto recomputed = task.copy();
        recomputed->updateTargetAreasStartingAtDayOffset(0);
        EXPECT_EQ(recomputed->dayData(), task.dayData());
    }
};

TEST_F(CTaskScoresTest, TrevanceScoreWorkedExamples)
{
    struct Case {
        std::vector<unsigned> completions;
        float score;
    };
    const Case cases[] = {
        {{4, 9}, (1.0f + 55.0f / 60.0f) / 2.0f}, // 0.9583: on the due day, twice
        {{7}, -1.4f},                            // late once, after two overdue days
        {{}, 0.0f},                              // overdue, but no day counted
        {{1}, 0.0f},                             // only an early completion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.completions.size() << " completions");
        const auto task = makeTask(10, c.completions);
        EXPECT_NEAR(task->trevanceScoreForDate(kToday), c.score, 1e-5);
    }
    EXPECT_NEAR(makeTask(10, {4, 9})->trevanceScoreForDate(kToday), 0.9583, 1e-4);
    EXPECT_EQ(makeTask(0, {0})->trevanceScoreForDate(kToday), 0.0f); // no day before today
    EXPECT_EQ(makeTask(-5)->trevanceScoreForDate(kToday), 0.0f);     // not started
}

// The look-back is max(60, 3 * last target offset) days: the completion on the last day of it
// weighs 1/W, the one before it nothing.
TEST_F(CTaskScoresTest, TrevanceScoreLooksBackThreeTimesTheLastTargetOffset)
{
    struct Case {
        unsigned first, last, every;
        float score;
    };
    const Case cases[] = {
        // Completions every 10 days, in range: days 190 .. 110 at k = 81 .. 1 of 90.
        {3, 30, 10, (369.0f / 90.0f) / 9.0f},
        // Every 5 days, due: days 195 .. 140 at k = 56 .. 1 of 60.
        {1, 5, 5, (342.0f / 60.0f) / 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        std::vector<unsigned> completions;
        for (unsigned day = 0; day < 200; day += c.every)
            completions.push_back(day);
        const auto task = makeTask(200, completions, {c.first, c.last, true});
        EXPECT_NEAR(task->trevanceScoreForDate(kToday), c.score, 1e-5);
    }
}

// Today may lie beyond a task's records (an old file reverted, an old task pasted): days without
// a record count as overdue and not completed, as the date queries answer, and nothing is read
// past the records.
TEST_F(CTaskScoresTest, TrevanceScoreBeyondTheRecords)
{
    std::vector<unsigned> completions;
    for (unsigned day = 0; day < 70; day += 5)
        completions.push_back(day);
    const auto task = makeTask(100, completions);
    // Records of offsets 0 .. 69 only, in a buffer of exactly that size.
    task->setDayData(std::vector<_DayData>(task->dayData().begin(), task->dayData().begin() + 70));
    // Offsets 99 .. 70 (k 60 .. 31) cost 1365/60; 65 .. 40 (k 26 .. 1) count 81/60.
    EXPECT_NEAR(task->trevanceScoreForDate(kToday), ((81.0f - 1365.0f) / 60.0f) / 6.0f, 1e-4);
    // Far beyond: every day of the look-back is missing, none counted.
    EXPECT_EQ(task->trevanceScoreForDate(kToday.addDays(5000)), 0.0f);
    EXPECT_EQ(task->dayCount(), 70u);
}

TEST_F(CTaskScoresTest, PriorityIsTheCountdownOverTheTargetWindow)
{
    struct Case {
        int daysAgo;
        trevance::TargetRangeInfo info;
        std::vector<unsigned> completions;
        float priority;
    };
    const Case cases[] = {
        {10, {3, 5, true}, {}, 2.0f},          // countdown 10 - 5 + 1 = 6, window 3
        {4, {3, 5, true}, {}, 0.0f},           // due today
        {2, {3, 5, true}, {}, -2.0f / 3.0f},   // two days to go
        {10, {2, 2, true}, {}, 9.0f},          // window 1
        {10, {0, 9, true}, {}, 0.2f},          // window 10, countdown 2
        {10, {3, 5, false}, {}, 11.0f / 3.0f}, // inactive: days since the last completion
        {10, {3, 5, true}, {10}, 2.0f - 10000.0f},
        {10, {3, 5, true}, {8, 10}, -1.0f - 10000.0f},
        {-3, {3, 5, true}, {}, 0.0f}, // not started: no countdown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.daysAgo << " days, window " << c.info.minimumDays << "-" << c.info.maximumDays);
        const auto task = makeTask(c.daysAgo, c.completions, c.info);
        EXPECT_FLOAT_EQ(task->priorityScoreForDate(kToday), c.priority);
    }
    EXPECT_LT(makeTask(0, {0})->priorityScoreForDate(kToday), -9000.0f);
}

TEST_F(CTaskScoresTest, PriorityOfAZeroWidthWindowIsDefined)
{
    // A damaged range with first = last + 1 has an empty window.
    const auto task = makeTask(10);
    task->setTargetRanges({CTargetRange(0, 6, 5, true)});
    task->updateTargetAreasStartingAtDayOffset(0);
    ASSERT_EQ(task->countdownForDate(kToday), 6);
    EXPECT_EQ(task->priorityScoreForDate(kToday), std::numeric_limits<float>::infinity());
    EXPECT_EQ(task->priorityScoreForDate(kToday.addDays(-9)), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(task->priorityScoreForDate(kToday.addDays(-6))));
}

TEST_F(CTaskScoresTest, StartDateMovesKeepCompletionsOnTheirDays)
{
    const CFixedDate start(2007, 1, 10);
    const trevance::TargetRangeInfo firstInfo{3, 5, true};
    const trevance::TargetRangeInfo laterInfo{1, 2, false};
    const auto makeExample = [&] {
        auto task = std::make_unique<CTask>(QStringLiteral("Task"), start, firstInfo);
        task->addTargetRangeWithStartDayOffset(20, laterInfo.minimumDays, laterInfo.maximumDays, laterInfo.active);
        task->setCompletionForDate(true, CFixedDate(2007, 1, 13));
        task->setCompletionForDate(true, CFixedDate(2007, 2, 4));
        return task;
    };
    const int jan13 = CFixedDate(2007, 1, 13).dayNumber();
    const int feb4 = CFixedDate(2007, 2, 4).dayNumber();
    const CFixedDate end = makeExample()->endDate();
    ASSERT_TRUE(end.isEqualToDate(CFixedDate(2007, 5, 10)));

    {
        SCOPED_TRACE("five days earlier");
        const auto task = makeExample();
        task->changeStartDate(CFixedDate(2007, 1, 5));
        EXPECT_TRUE(task->startDate().isEqualToDate(CFixedDate(2007, 1, 5)));
        EXPECT_EQ(task->dayCount(), 125u);
        EXPECT_TRUE(task->endDate().isEqualToDate(end));
        expectRanges(*task, {{CFixedDate(2007, 1, 30), laterInfo}, {CFixedDate(2007, 1, 5), firstInfo}});
        EXPECT_EQ(completedDayNumbers(*task), (std::vector<int>{jan13, feb4}));
    }
    {
        SCOPED_TRACE("ten days later");
        const auto task = makeExample();
        task->changeStartDate(CFixedDate(2007, 1, 20));
        EXPECT_EQ(task->dayCount(), 110u);
        EXPECT_TRUE(task->endDate().isEqualToDate(end));
        expectRanges(*task, {{CFixedDate(2007, 1, 30), laterInfo}, {CFixedDate(2007, 1, 20), firstInfo}});
        EXPECT_EQ(completedDayNumbers(*task), (std::vector<int>{feb4}));
    }
    {
        SCOPED_TRACE("onto the start of the later range");
        const auto task = makeExample();
        task->changeStartDate(CFixedDate(2007, 1, 30));
        expectRanges(*task, {{CFixedDate(2007, 1, 30), laterInfo}});
        EXPECT_EQ(completedDayNumbers(*task), (std::vector<int>{feb4}));
    }
    {
        SCOPED_TRACE("past the later range");
        const auto task = makeExample();
        task->changeStartDate(CFixedDate(2007, 2, 5));
        EXPECT_EQ(task->dayCount(), 94u);
        EXPECT_TRUE(task->endDate().isEqualToDate(end));
        expectRanges(*task, {{CFixedDate(2007, 2, 5), laterInfo}});
        EXPECT_TRUE(completedDayNumbers(*task).empty());
    }
    {
        SCOPED_TRACE("unchanged");
        const auto task = makeExample();
        const auto before = task->copy();
        task->changeStartDate(start);
        EXPECT_EQ(task->dayData(), before->dayData());
        EXPECT_EQ(task->targetRanges(), before->targetRanges());
    }
}

TEST_F(CTaskScoresTest, StartDateMovedEarlierAndBackIsRestored)
{
    const auto task =
        std::make_unique<CTask>(QStringLiteral("Task"), kToday.addDays(-40), trevance::TargetRangeInfo{2, 4, true});
    task->addTargetRangeWithStartDayOffset(12, 1, 3, false);
    task->addTargetRangeWithStartDayOffset(30, 5, 9, true);
    for (unsigned day : {0u, 3u, 12u, 29u, 30u, 100u})
        task->setCompletionForDayOffset(true, day);
    const auto before = task->copy();
    for (int days : {1, 7, 365}) {
        SCOPED_TRACE(days);
        task->changeStartDate(before->startDate().addDays(-days));
        EXPECT_EQ(task->dayCount(), before->dayCount() + static_cast<unsigned>(days));
        task->changeStartDate(before->startDate());
        EXPECT_TRUE(task->startDate().isEqualToDate(before->startDate()));
        EXPECT_EQ(task->dayData(), before->dayData());
        EXPECT_EQ(task->targetRanges(), before->targetRanges());
    }
}

// A start moved onto or past the first day without a record keeps one record of the new start
// day, which had no completion; the range in force at the end goes on from it.
TEST_F(CTaskScoresTest, StartDateMovedBeyondTheRecords)
{
    const auto makeExample = [] {
        auto task = std::make_unique<CTask>(QStringLiteral("Task"), kToday, trevance::TargetRangeInfo{3, 5, true});
        task->addTargetRangeWithStartDayOffset(20, 1, 2, true);
        task->setCompletionForDayOffset(true, task->dayCount() - 1); // the last day with a record
        return task;
    };
    const CFixedDate lastDay = makeExample()->endDate().addDays(-1);
    {
        SCOPED_TRACE("onto the last day");
        const auto task = makeExample();
        task->changeStartDate(lastDay);
        EXPECT_EQ(task->dayCount(), 1u);
        EXPECT_TRUE(task->completionForDate(lastDay));
        expectRanges(*task, {{lastDay, {1, 2, true}}});
    }
    for (int past : {1, 2, 30, 4000}) {
        SCOPED_TRACE(past);
        const auto task = makeExample();
        const CFixedDate newStart = lastDay.addDays(past);
        task->changeStartDate(newStart);
        EXPECT_TRUE(task->startDate().isEqualToDate(newStart));
        EXPECT_EQ(task->dayCount(), 1u);
        EXPECT_FALSE(task->completionForDate(newStart));
        EXPECT_EQ(task->targetAreaForDayOffset(0), 1); // no completion before: in range of 1-2 at once
        expectRanges(*task, {{newStart, {1, 2, true}}});
        // The next look at the calendar fills in the days up to 120 past today again.
        task->updateForCurrentDate(newStart);
        EXPECT_EQ(task->dayCount(), 120u);
        EXPECT_TRUE(completedDayNumbers(*task).empty());
    }
}

} // namespace
