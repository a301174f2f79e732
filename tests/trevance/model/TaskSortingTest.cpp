/*
 * Checks the order of tasks in three ways: by comparing pairs, by comparing sort keys and by
 * sorting whole models. The fixture builds tasks relative to today, gathers awkward ones in a pool
 * and restates the ordering rule on its own, so that the comparisons can be held against it. In
 * the three scored orders tasks active today come first, then those not started, then inactive
 * ones; the name and ordinal orders ignore this. Ties fall to the ordinal and after that to the
 * previous row order, so the sort has to be stable.
 */
#include "platform/notifications/NotificationCenter.h"
#include "platform/services/AssertionHandler.h"
#include "tests/trevance/QStringPrinter.h"
#include "tests/trevance/TodayFixture.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/model/TaskSortKey.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

class TaskSortingTest : public TodayFixture {
protected:
    // A task started `daysAgo` days before today (negative: not started yet).
    static std::shared_ptr<CTask> makeTask(const QString& name, int daysAgo, const trevance::TargetRangeInfo& info = {},
                                           const std::vector<int>& completedDaysAgo = {}, unsigned ordinal = 0)
    {
        // A positive daysAgo reaches back, so -2 starts the task two days from now. Completions
        // are given in days ago as well, not as offsets from the start.
        auto task = std::make_shared<CTask>(name, kToday.addDays(-daysAgo), info);
        for (int day : completedDaysAgo)
            task->setCompletionForDate(true, kToday.addDays(-day));
        task->setOrdinal(ordinal);
        return task;
    }

    // Tasks of every kind: active ones with distinct and equal scores, a NaN and an infinite
    // priority (damaged ranges), one done today, inactive and not started ones, shared ordinals.
    static std::vector<std::shared_ptr<CTask>> pool()
    {
        std::vector<std::shared_ptr<CTask>> tasks = {
            makeTask("overdue", 10, {}, {}, 0),
            makeTask("due today", 4, {}, {}, 1),
            makeTask("in range", 3, {}, {}, 2),
            makeTask("in range too", 3, {}, {}, 3),
            makeTask("early", 20, {}, {1, 5, 10}, 4),
            makeTask("done today", 12, {}, {0, 4}, 5),
            makeTask("punctual", 30, {2, 4}, {1, 4, 7, 10, 13, 16, 19, 22, 25}, 6),
            makeTask("late", 30, {1, 2}, {1, 9, 17, 25}, 6),
            makeTask("NaN", 4, {}, {}, 7),
            makeTask("infinite", 9, {}, {}, 8),
            makeTask("inactive long", 40, {3, 5, false}, {30}, 9),
            makeTask("inactive short", 40, {3, 5, false}, {3}, 1),
            makeTask("inactive short too", 40, {3, 5, false}, {3}, 10),
            makeTask("starts soon", -2, {}, {}, 11),
            makeTask("starts later", -30, {}, {}, 0),
            makeTask("starts soon too", -2, {}, {}, 3),
        };
        // Both get the same range, with a minimum of 6 above its maximum of 5, and it is the start
        // that separates them: 4 days ago the priority comes out as NaN, 9 days ago as infinite.
        // The areas are worked out again from day 0 so that they follow the new range.
        for (const char* damaged : {"NaN", "infinite"}) {
            const auto task = *std::find_if(tasks.begin(), tasks.end(),
                                            [&](const auto& t) { return t->name() == QString::fromUtf8(damaged); });
            task->setTargetRanges({CTargetRange(0, 6, 5, true)});
            task->updateTargetAreasStartingAtDayOffset(0);
        }
        return tasks;
    }

    // Numbers stand for the orders so that tests can loop over them. A type beyond 4 goes to
    // compareScoreType and has no entry in comparatorOf.
    static int compareBy(const CTask& a, const CTask& b, int type)
    {
        switch (type) {
        case 0:
            return a.compareDueDateAscending(b);
        case 1:
            return a.comparePriorityDescending(b);
        case 2:
            return a.compareTrevanceAscending(b);
        case 3:
            return a.compareNameAscending(b);
        case 4:
            return a.compareOrdinalAscending(b);
        default:
            return a.compareScoreType(b, type);
        }
    }

    // The list must keep the order of the cases in compareBy, because the tests use one number for
    // both. The type has to be 0 to 4.
    static trevance::TaskComparator comparatorOf(int type)
    {
        const trevance::TaskComparator comparators[] = {
            trevance::TaskComparator::DueDateAscending, trevance::TaskComparator::PriorityDescending,
            trevance::TaskComparator::TrevanceAscending, trevance::TaskComparator::NameAscending,
            trevance::TaskComparator::OrdinalAscending};
        return comparators[type];
    }

    // The stated rule of comparison wherever it is consistent: by the score between tasks active
    // today, by the countdown between inactive ones, active before the rest; none otherwise.
    static std::optional<int> statedOrder(const CTask& a, const CTask& b, int type)
    {
        const int ord = a.ordinal() < b.ordinal() ? -1 : (a.ordinal() > b.ordinal() ? 1 : 0);
        // A result of -1 puts the first task ahead, so the larger value comes first and equal
        // values fall back to the ordinal. A NaN compares false with everything and would pass for
        // a tie, so no order is stated for it.
        const auto larger = [&](float x, float y) -> std::optional<int> {
            if (std::isnan(x) || std::isnan(y))
                return std::nullopt;
            return x > y ? -1 : (y > x ? 1 : ord);
        };
        const int areaA = a.targetAreaForDate(kToday);
        const int areaB = b.targetAreaForDate(kToday);
        // Activity is settled before any score: areas up to 3 belong to tasks active today, 4 to
        // one not started and 5 to an inactive one.
        if (areaA <= 3 && areaB > 3)
            return -1;
        if (areaA > 3 && areaB <= 3)
            return 1;
        if (areaA <= 3 && areaB <= 3) {
            switch (type) {
            case 0:
                return larger(float(a.countdownForDate(kToday)), float(b.countdownForDate(kToday)));
            case 1:
                return larger(a.priorityScoreForDate(kToday), b.priorityScoreForDate(kToday));
            case 2:
                // Here the smaller score comes first, so both are negated: -3.03 against 0 becomes
                // 3.03 against 0 and wins.
                return larger(-a.trevanceScoreForDate(kToday), -b.trevanceScoreForDate(kToday));
            default:
                return ord;
            }
        }
        if (areaA == 5 && areaB == 5)
            return larger(float(a.countdownForDate(kToday)), float(b.countdownForDate(kToday)));
        // No order is stated when a task not started meets another such task or an inactive one;
        // TasksNotActiveTodayHaveOneOrder covers those pairs.
        return std::nullopt;
    }

    static QStringList names(const CModel& model)
    {
        QStringList list;
        for (const auto& task : model.tasksCopy())
            list << task->name();
        return list;
    }
};

// Guards the tests that use the pool: if a change in scoring made these values ordinary, those
// tests could still pass without trying the hard cases.
TEST_F(TaskSortingTest, PoolCoversTheHardCases)
{
    const auto tasks = pool();
    const auto named = [&](const char* name) {
        return *std::find_if(tasks.begin(), tasks.end(),
                             [&](const auto& t) { return t->name() == QString::fromUtf8(name); });
    };
    EXPECT_TRUE(std::isnan(named("NaN")->priorityScoreForDate(kToday)));
    EXPECT_TRUE(std::isinf(named("infinite")->priorityScoreForDate(kToday)));
    EXPECT_LT(named("done today")->priorityScoreForDate(kToday), -9000.0f);
    EXPECT_EQ(named("inactive long")->targetAreaForDate(kToday), 5);
    EXPECT_EQ(named("starts soon")->targetAreaForDate(kToday), 4);
    EXPECT_GT(named("punctual")->trevanceScoreForDate(kToday), named("late")->trevanceScoreForDate(kToday));
}

// Every comparison is a total order (std::stable_sort needs a strict weak ordering) and gives
// the stated order wherever that order is consistent.
TEST_F(TaskSortingTest, ComparisonsAreTotalOrdersThatKeepTheStatedRule)
{
    const auto tasks = pool();
    // Type 7 is none of the named orders. Between active tasks compareScoreType then has to fall
    // back to the ordinal, as statedOrder does in its default case.
    for (int type : {0, 1, 2, 3, 4, 7}) {
        SCOPED_TRACE(::testing::Message() << "type " << type);
        for (const auto& a : tasks) {
            EXPECT_EQ(compareBy(*a, *a, type), 0);
            for (const auto& b : tasks) {
                const int ab = compareBy(*a, *b, type);
                // The exact results are compared, so swapping the two tasks has to give the same
                // number with the opposite sign.
                ASSERT_EQ(ab, -compareBy(*b, *a, type)) << a->name().toStdString() << " / " << b->name().toStdString();
                // Name and ordinal orders ignore whether a task is active, so the stated rule does
                // not apply to types 3 and 4.
                if (type < 3 || type == 7) {
                    if (const std::optional<int> stated = statedOrder(*a, *b, type)) {
                        EXPECT_EQ(ab, *stated) << a->name().toStdString() << " / " << b->name().toStdString();
                    }
                }
                if (type < 5) {
                    const trevance::TaskComparator comparator = comparatorOf(type);
                    // A key worked out from one task alone has to order it just as the direct
                    // comparison of two tasks does, down to the same number.
                    EXPECT_EQ(trevance::TaskSortKey::forComparator(*a, comparator, kToday)
                                  .compare(trevance::TaskSortKey::forComparator(*b, comparator, kToday)),
                              ab);
                }
                for (const auto& c : tasks) {
                    const int bc = compareBy(*b, *c, type);
                    // With 16 tasks this covers 4096 triples for each type. If a is not after b
                    // and b is not after c, a may not be after c; otherwise a sort could give
                    // different results from different starting orders.
                    if (ab <= 0 && bc <= 0) {
                        const int ac = compareBy(*a, *c, type);
                        ASSERT_LE(ac, 0) << a->name().toStdString() << " " << b->name().toStdString() << " "
                                         << c->name().toStdString();
                        // One strict step makes the whole strict: with ab at 0 and bc at -1, ac
                        // has to be negative. If it were 0, tasks that compare as equal would not
                        // be interchangeable.
                        if (ab < 0 || bc < 0) {
                            ASSERT_LT(ac, 0);
                        }
                    }
                }
            }
        }
    }
}

// Not started and inactive tasks: the stated rule forms a cycle here (inactive by countdown,
// inactive against not started by ordinal). Not started ones come first, earliest start first;
// then the inactive ones, longest since their completion first; ties by ordinal.
TEST_F(TaskSortingTest, TasksNotActiveTodayHaveOneOrder)
{
    // The cycle in numbers: the 10-day task precedes the 5-day one by countdown, the 5-day one
    // with ordinal 0 precedes the start in 3 days with ordinal 1, and that one precedes the 10-day
    // task with ordinal 2.
    std::vector<std::shared_ptr<CTask>> tasks = {
        makeTask("inactive 10 days", 20, {3, 5, false}, {10}, 2),
        makeTask("inactive 5 days", 20, {3, 5, false}, {5}, 0),
        makeTask("starts in 3 days", -3, {}, {}, 1),
        makeTask("starts tomorrow", -1, {}, {}, 5),
        makeTask("active", 2, {}, {}, 9),
    };
    // std::next_permutation returns false once it wraps round to the sorted order, so it has to
    // start from there to pass through all 120 orders. The pointers are sorted by address, which
    // is enough to tell the tasks apart.
    std::sort(tasks.begin(), tasks.end());
    std::vector<QStringList> results;
    do {
        for (int type : {0, 1, 2}) {
            CModel model;
            model.setTasks(tasks);
            model.sortTasksUsingSelector(comparatorOf(type));
            EXPECT_EQ(
                names(model),
                QStringList({"active", "starts tomorrow", "starts in 3 days", "inactive 10 days", "inactive 5 days"}))
                << "type " << type;
        }
    } while (std::next_permutation(tasks.begin(), tasks.end()));
}

TEST_F(TaskSortingTest, DamagedScoresSortTheSameFromAnyStart)
{
    std::vector<std::shared_ptr<CTask>> tasks = pool();
    CModel reference;
    reference.setTasks(tasks);
    reference.sortTasksUsingSelector(trevance::TaskComparator::PriorityDescending);
    // The loop below only shows that the order is the same each time, so the checks in between tie
    // this reference to the intended positions.
    const QStringList expected = names(reference);
    // The NaN priority follows every number among the active tasks, even -10000, and precedes
    // the tasks not active today.
    EXPECT_EQ(expected.indexOf("NaN"), expected.indexOf("done today") + 1);
    // The two tasks that start in two days tie, and ordinal 3 puts this one before "starts soon"
    // with 11.
    EXPECT_EQ(expected.indexOf("NaN"), expected.indexOf("starts soon too") - 1);
    EXPECT_EQ(expected.first(), QStringLiteral("infinite"));
    for (unsigned seed = 1; seed < 30; ++seed) {
        // Each round scrambles the order left by the round before, and does so alike on every run.
        // The ordinals are untouched, so ties come out the same from any start.
        std::rotate(tasks.begin(), tasks.begin() + seed % tasks.size(), tasks.end());
        std::reverse(tasks.begin() + seed % 5, tasks.end());
        CModel model;
        model.setTasks(tasks);
        model.sortTasksUsingSelector(trevance::TaskComparator::PriorityDescending);
        EXPECT_EQ(names(model), expected);
    }
}

TEST_F(TaskSortingTest, SortsByEachOrder)
{
    struct Case {
        trevance::TaskComparator comparator;
        QStringList expected;
    };
    // Countdowns of 6, 4, 1, 0 and -3 give the first order directly. By priority "done today"
    // falls behind "early", because a completion today sinks the score far below the others.
    const Case cases[] = {
        {trevance::TaskComparator::DueDateAscending,
         {"overdue 6", "done today", "overdue 1", "due", "early", "starts soon", "inactive"}},
        {trevance::TaskComparator::PriorityDescending,
         {"overdue 6", "overdue 1", "due", "early", "done today", "starts soon", "inactive"}},
        // Only "early" has counted days; the others score 0 and keep their ordinals.
        {trevance::TaskComparator::TrevanceAscending,
         {"early", "done today", "due", "overdue 1", "overdue 6", "starts soon", "inactive"}},
        {trevance::TaskComparator::NameAscending,
         {"done today", "due", "early", "inactive", "overdue 1", "overdue 6", "starts soon"}},
        {trevance::TaskComparator::OrdinalAscending,
         {"inactive", "starts soon", "done today", "early", "due", "overdue 1", "overdue 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.join(", ").toStdString());
        CModel model;
        model.setTasks({
            makeTask("done today", 8, {}, {0}, 2), // countdown 4 (today's completion counts tomorrow)
            makeTask("due", 4, {}, {}, 4),         // countdown 0
            makeTask("early", 20, {}, {2, 6}, 3),  // countdown -3, score -3.03
            makeTask("inactive", 40, {3, 5, false}, {}, 0),
            makeTask("overdue 1", 5, {}, {}, 5),  // countdown 1
            makeTask("overdue 6", 10, {}, {}, 6), // countdown 6
            makeTask("starts soon", -1, {}, {}, 1),
        });
        model.sortTasksUsingSelector(c.comparator);
        EXPECT_EQ(names(model), c.expected);
    }
}

TEST_F(TaskSortingTest, NamesSortByCharacterCodeAndTiesKeepTheirOrder)
{
    CModel model;
    model.setTasks({makeTask("banana", 0), makeTask("Cherry", 0), makeTask("apple", 0), makeTask("Banana", 0),
                    makeTask("banana", 1), makeTask("Zebra", 0), makeTask("cherry", 0)});
    // These are the two tasks called banana, at rows 0 and 4. Comparing the pointers after the
    // sort shows which is which, as their names cannot.
    const auto first = model.taskAtIndex(0);
    const auto second = model.taskAtIndex(4);
    // As the sort command does: ordinals are the rows before the sort.
    for (unsigned row = 0; row < model.tasksCount(); ++row)
        model.taskAtIndex(row)->setOrdinal(row);
    model.sortTasksUsingSelector(trevance::TaskComparator::NameAscending);
    // Capitals have lower codes than small letters, so Zebra with Z at 90 precedes apple with a at
    // 97.
    EXPECT_EQ(names(model), QStringList({"Banana", "Cherry", "Zebra", "apple", "banana", "banana", "cherry"}));
    EXPECT_EQ(model.taskAtIndex(4), first);
    EXPECT_EQ(model.taskAtIndex(5), second);
    EXPECT_LT(first->compareNameAscending(*second), 0);
    EXPECT_GT(second->compareNameAscending(*first), 0);
}

TEST_F(TaskSortingTest, EqualTasksKeepTheirOrder)
{
    for (int type : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        CModel model;
        std::vector<std::shared_ptr<CTask>> tasks;
        for (int i = 0; i < 40; ++i)
            tasks.push_back(makeTask("same", i % 2 == 0 ? 10 : 12, {}, {}, 0)); // two kinds, one ordinal
        model.setTasks(tasks);
        model.sortTasksUsingSelector(comparatorOf(type));
        // For types 0 and 1 the rows come out as 1, 3, 5 up to 39 and then 0, 2, 4 up to 38; for
        // the others they stay 0 to 39.
        std::vector<std::shared_ptr<CTask>> expected = tasks;
        if (type < 2) // the tasks started 12 days ago are the more overdue; both score 0
            std::stable_partition(expected.begin(), expected.end(),
                                  [&](const auto& t) { return t->startDate().isEqualToDate(kToday.addDays(-12)); });
        // Names and ordinals are alike, so tasks are told apart by where they stood in the
        // original list.
        const auto rows = [&](const std::vector<std::shared_ptr<CTask>>& list) {
            std::vector<long> indexes;
            for (const auto& task : list)
                indexes.push_back(std::find(tasks.begin(), tasks.end(), task) - tasks.begin());
            return indexes;
        };
        EXPECT_EQ(rows(model.tasksCopy()), rows(expected));
    }
}

// A task whose records end before today (an old task pasted, an old file reverted) is brought up
// to today before it is scored.
TEST_F(TaskSortingTest, StaleTasksAreBroughtUpToTodayFirst)
{
    CModel model;
    const auto stale = makeTask("stale", 200, {}, {150, 146}, 0);
    // The 60 days kept run from the start, so the completions 150 and 146 days ago, at offsets 50
    // and 54, are still in the records.
    stale->setDayData(std::vector<_DayData>(stale->dayData().begin(), stale->dayData().begin() + 60));
    const auto fresh = makeTask("fresh", 10, {}, {6, 2}, 1);
    model.setTasks({stale, fresh});
    // Called before the observer is added, so that only changes made by the sorts are counted.
    model.gridSizeChanged();
    int gridChanges = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        GridSizeChangedNotification, &model, [&](const platform::Notification&) { ++gridChanges; });

    model.sortTasksUsingSelector(trevance::TaskComparator::TrevanceAscending);
    // The 200 days before today and 120 more make 320, and this task now sets the column count of
    // the model.
    EXPECT_EQ(stale->dayCount(), 320u);
    EXPECT_EQ(gridChanges, 1);
    EXPECT_EQ(model.columnCount(), 320u);
    EXPECT_EQ(names(model), QStringList({"stale", "fresh"}));

    model.sortTasksUsingSelector(trevance::TaskComparator::TrevanceAscending);
    EXPECT_EQ(gridChanges, 1); // nothing grew this time
}

TEST_F(TaskSortingTest, ATaskThatCannotBeScoredLeavesTheListWhole)
{
    CModel model;
    const auto damaged = makeTask("no ranges", 10);
    damaged->setTargetRanges({});
    model.setTasks({makeTask("a", 3), damaged, makeTask("b", 5)});
    EXPECT_THROW(model.sortTasksUsingSelector(trevance::TaskComparator::TrevanceAscending),
                 platform::InternalInconsistency);
    // Scores have to be finished before the model's rows are moved, or the throw could leave the
    // list half sorted or short of a task.
    EXPECT_EQ(names(model), QStringList({"a", "no ranges", "b"}));
}

} // namespace
