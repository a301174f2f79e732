/*
 * Exercises a CModel as the data behind a grid: tasks are the rows, days the columns, and a cell
 * is the record of one task on one day with its colours and countdown. Edits to the task list
 * alone post no notification; gridSizeChanged does, and so does a day change from CGlobal, with
 * the first day and the column count worked out again. Tasks are mostly placed relative to kToday,
 * 10 January 2007, so the expected offsets can be checked by hand. The title check over many zones
 * changes TZ and therefore runs in a child process.
 */
#include "trevance/model/CModel.h"

#include "platform/notifications/NotificationCenter.h"
#include "platform/services/AssertionHandler.h"
#include "platform/services/Log.h"
#include "tests/trevance/QStringPrinter.h"
#include "tests/trevance/TodayFixture.h"
#include "trevance/model/CTask.h"

#include <QDateTime>
#include <QLocale>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The default range makes a task due on day 4 at first and then five days after a completion,
// which the cell tests below rely on.
std::shared_ptr<CTask> makeTask(const QString& name, const CFixedDate& start)
{
    return std::make_shared<CTask>(name, start, CTask::defaultTargetRangeInfo());
}

// Counts the GridSizeChanged notifications of one model.
class GridSizeWatch {
public:
    // The model's address is the sender asked for, so other models do not count. The lambda keeps
    // a pointer to the watch, which therefore must stay where it was built.
    explicit GridSizeWatch(const CModel& model)
        : mToken(platform::NotificationCenter::defaultCenter().addObserver(
            GridSizeChangedNotification, &model, [this](const platform::Notification&) { ++mCount; }))
    {
    }
    int count() const { return mCount; }

private:
    // Declared before the token, so the count is initialised by the time the observer exists.
    int mCount = 0;
    platform::ObserverToken mToken;
};

class CModelTest : public TodayFixture {};

TEST_F(CModelTest, NewModelHas120ColumnsFromToday)
{
    CModel model;
    EXPECT_EQ(model.tasksCount(), 0u);
    EXPECT_EQ(model.rowCount(), 0u);
    EXPECT_EQ(model.lastTask(), nullptr);
    EXPECT_TRUE(model.earliestDate().isEqualToDate(kToday));
    EXPECT_EQ(model.columnCount(), 120u);
    EXPECT_FALSE(model.showCountdownPast());
    EXPECT_FALSE(model.showCountdownPresent());
    EXPECT_FALSE(model.showCountdownFuture());
    EXPECT_EQ(model.sortOrder(), 0);
    EXPECT_EQ(model.sortOrderAsString(), QStringLiteral("unsorted"));
    EXPECT_FALSE(model.autoSort());

    // A date set by hand lasts until the next day change, which works it out again: with no tasks
    // it is the new today.
    model.setEarliestDate(kToday.addDays(-9));
    setToday(kToday.addDays(3)); // the model follows the day change
    EXPECT_TRUE(model.earliestDate().isEqualToDate(kToday.addDays(3)));
    EXPECT_EQ(model.columnCount(), 120u);
}

TEST_F(CModelTest, EditingTheTaskList)
{
    CModel model;
    const auto a = makeTask(QStringLiteral("a"), kToday);
    const auto b = makeTask(QStringLiteral("b"), kToday);
    const auto c = makeTask(QStringLiteral("c"), kToday);
    const auto d = makeTask(QStringLiteral("d"), kToday);
    model.addTask(a);
    model.insertTaskAtIndex(b, 0);
    // An index equal to the count is allowed and appends. The order goes from a to ba to bac.
    model.insertTaskAtIndex(c, 2);
    const auto names = [&] {
        QString joined;
        for (const auto& task : model.tasksCopy())
            joined += task->name();
        return joined;
    };
    EXPECT_EQ(names(), QStringLiteral("bac"));
    EXPECT_EQ(model.taskAtIndex(1), a);
    EXPECT_EQ(model.lastTask(), c);
    model.replaceTaskAtIndexWithTask(1, d);
    EXPECT_EQ(names(), QStringLiteral("bdc"));
    model.removeTaskAtIndex(0);
    model.removeLastTask();
    EXPECT_EQ(names(), QStringLiteral("d"));

    // A copy of the list holds the same tasks; adopting a list replaces it.
    std::vector<std::shared_ptr<CTask>> copy = model.tasksCopy();
    // The copy is a vector of its own that shares the task objects, so the added task is not in
    // the model until setTasks.
    copy.push_back(a);
    EXPECT_EQ(model.tasksCount(), 1u);
    model.setTasks(copy);
    EXPECT_EQ(names(), QStringLiteral("da"));
    EXPECT_EQ(model.taskAtIndex(1).get(), a.get());
}

TEST_F(CModelTest, ListMisuseIsReportedAndChangesNothing)
{
    CModel model;
    const auto task = makeTask(QStringLiteral("a"), kToday);
    // The model holds one task each time, so index 1 is the first outside it. Inserting at 1 would
    // be valid, which is why that case uses 2.
    const std::vector<std::pair<const char*, std::function<void(CModel&)>>> cases = {
        {"task beyond the list", [](CModel& m) { m.taskAtIndex(1); }},
        {"insert beyond the end", [&](CModel& m) { m.insertTaskAtIndex(task, 2); }},
        {"insert no task", [](CModel& m) { m.insertTaskAtIndex(nullptr, 0); }},
        {"add no task", [](CModel& m) { m.addTask(nullptr); }},
        {"replace beyond the list", [&](CModel& m) { m.replaceTaskAtIndexWithTask(1, task); }},
        {"replace with no task", [](CModel& m) { m.replaceTaskAtIndexWithTask(0, nullptr); }},
        {"remove beyond the list", [](CModel& m) { m.removeTaskAtIndex(1); }},
        {"adopt a list with a hole",
         [&](CModel& m) {
             m.setTasks({task, nullptr});
         }},
        {"row beyond the list", [](CModel& m) { m.currentTargetAreaForRow(1); }},
        {"completion of a row beyond the list", [](CModel& m) { m.currentCompletionForRow(7); }},
    };
    for (const auto& [name, operation] : cases) {
        SCOPED_TRACE(name);
        model.setTasks({task});
        try {
            operation(model);
            ADD_FAILURE() << "no assertion";
        } catch (const platform::InternalInconsistency& e) {
            // The source shows that the model raised the error itself, not the container or the
            // task beneath it.
            EXPECT_EQ(e.source(), QStringLiteral("CModel"));
        }
        // The list with a hole has two entries, so a count of 1 shows that it was refused as a
        // whole and not taken over in part.
        EXPECT_EQ(model.tasksCount(), 1u);
    }
    model.setTasks({});
    EXPECT_THROW(model.removeLastTask(), platform::InternalInconsistency);
}

TEST_F(CModelTest, GridRunsFromTheEarliestStartToTheLastRecord)
{
    CModel model;
    GridSizeWatch watch(model);
    const auto first = makeTask(QStringLiteral("first"), CFixedDate(2007, 1, 10));
    const auto second = makeTask(QStringLiteral("second"), CFixedDate(2007, 1, 5));
    // 136 records from 5 January end on 21 May, the day after the last record. This task is then
    // both the first to start and the last to end.
    second->setDayCount(136);
    ASSERT_TRUE(first->endDate().isEqualToDate(CFixedDate(2007, 5, 10)));
    ASSERT_TRUE(second->endDate().isEqualToDate(CFixedDate(2007, 5, 21)));
    model.addTask(first);
    model.addTask(second);
    // Adding the two tasks posted nothing, so the count of 1 comes from this call.
    model.gridSizeChanged();
    EXPECT_EQ(watch.count(), 1);
    EXPECT_TRUE(model.earliestDate().isEqualToDate(CFixedDate(2007, 1, 5)));
    // 5 January to 20 May, the last day with a record, are 136 days. The end date itself gets no
    // column.
    EXPECT_EQ(model.columnCount(), 136u);

    const CFixedDate column0 = model.earliestDate();
    EXPECT_TRUE(model.dateForColumn(0).isEqualToDate(column0));
    EXPECT_TRUE(model.dateForColumn(135).isEqualToDate(CFixedDate(2007, 5, 20)));
    EXPECT_EQ(model.columnForDate(column0), 0);
    EXPECT_EQ(model.columnForDate(CFixedDate(2007, 5, 20)), 135);
    // Both neighbours of the valid columns 0 to 135 give -1, and so does a day far before them,
    // whose distance must not wrap round into a valid column.
    EXPECT_EQ(model.columnForDate(column0.addDays(-1)), -1);
    EXPECT_EQ(model.columnForDate(column0.addDays(136)), -1);
    EXPECT_EQ(model.columnForDate(column0.addDays(-100000)), -1);

    // Only the tasks still there count.
    model.removeTaskAtIndex(1);
    model.gridSizeChanged();
    EXPECT_TRUE(model.earliestDate().isEqualToDate(CFixedDate(2007, 1, 10)));
    EXPECT_EQ(model.columnCount(), 120u);
    EXPECT_EQ(watch.count(), 2);
}

TEST_F(CModelTest, DayChangeGrowsTheTasksAndTheGrid)
{
    CModel model;
    model.addTask(makeTask(QStringLiteral("a"), kToday.addDays(-30)));
    model.addTask(makeTask(QStringLiteral("b"), kToday.addDays(400)));
    model.updateForCurrentDate();
    // The first task began 30 days ago. The second starts in 400 days with 10 records and so ends
    // at day 410: 30 + 410 = 440 columns.
    ASSERT_EQ(model.columnCount(), 440u);

    GridSizeWatch watch(model);
    QStringList order;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Both observers write into one list, which shows that the grid has been announced before the
    // tick of the same second.
    const platform::ObserverToken grid = center.addObserver(GridSizeChangedNotification, &model,
                                                            [&](const platform::Notification&) { order << "grid"; });
    const platform::ObserverToken tick =
        center.addObserver(ClockTickNotification, nullptr, [&](const platform::Notification&) { order << "tick"; });
    platform::ScopedLogCapture log;

    setSourceDay(kToday.addDays(1));
    CGlobal::sharedGlobal().clockTick();
    EXPECT_EQ(order, QStringList({"grid", "tick"}));
    EXPECT_EQ(log.lines(), QStringList({"CModel dateChanged"}));
    // 31 days before the new today plus 120 from it on make 151 records. The other task is still
    // too far ahead to grow beyond its 10.
    EXPECT_EQ(model.taskAtIndex(0)->dayCount(), 151u);
    EXPECT_EQ(model.taskAtIndex(1)->dayCount(), 10u);
    EXPECT_EQ(model.columnCount(), 440u); // the task starting later still ends last

    setSourceDay(kToday.addDays(300));
    CGlobal::sharedGlobal().clockTick();
    // 330 days gone by plus 120 make 450 records, from day -30 up to day 420 and so beyond the old
    // end at 410.
    EXPECT_EQ(model.taskAtIndex(0)->dayCount(), 450u);
    EXPECT_EQ(model.columnCount(), 450u);
    EXPECT_EQ(watch.count(), 2);
}

TEST_F(CModelTest, ADestroyedModelStopsObserving)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::size_t before = center.observerCount();
    {
        CModel model;
        // The model adds a single observer of its own and has to take it away when destroyed;
        // otherwise the day change below would call into a dead object.
        EXPECT_EQ(center.observerCount(), before + 1);
    }
    EXPECT_EQ(center.observerCount(), before);
    EXPECT_NO_THROW(setToday(kToday.addDays(1)));
}

TEST_F(CModelTest, CurrentDayOfARow)
{
    CModel model;
    const auto started = makeTask(QStringLiteral("started"), kToday.addDays(-3));
    const auto later = makeTask(QStringLiteral("later"), kToday.addDays(1));
    const auto ended = makeTask(QStringLiteral("ended"), kToday.addDays(-20));
    // Keeps the records of the first ten days, so the task has none for today, 20 days after its
    // start.
    ended->setDayData(std::vector<_DayData>(ended->dayData().begin(), ended->dayData().begin() + 10));
    started->setCompletionForDate(true, kToday);
    model.setTasks({started, later, ended});
    EXPECT_TRUE(model.currentCompletionForRow(0));
    // Offset 3 is inside the target range but one day before the due day, hence area 1.
    EXPECT_EQ(model.currentTargetAreaForRow(0), 1);
    // Without a record for today the side decides: before the start the area is 4, after the end
    // it is 3, and neither counts as completed.
    EXPECT_FALSE(model.currentCompletionForRow(1));
    EXPECT_EQ(model.currentTargetAreaForRow(1), 4);
    EXPECT_FALSE(model.currentCompletionForRow(2));
    EXPECT_EQ(model.currentTargetAreaForRow(2), 3);
}

// The background colour of a cell for every area, tense and completion.
TEST_F(CModelTest, CellColours)
{
    struct Row {
        int area;
        // By tense: past, present, future.
        const char* notCompleted[3];
        const char* completed[3];
    };
    // Areas 3, 4 and 5 ignore completion, while a completed day of area 2 turns from yellow to
    // green. Future days of areas 0 to 3 take the light shade. The last two rows hold values
    // outside the areas, which must come out without a colour instead of failing.
    const Row rows[] = {
        {0,
         {"BackgroundLightBlue", "BackgroundLightBlue", "BackgroundLightBlue"},
         {"BackgroundBlue", "BackgroundBlue", "BackgroundLightBlue"}},
        {1,
         {"BackgroundLightGreen", "BackgroundGreen", "BackgroundLightGreen"},
         {"BackgroundGreen", "BackgroundGreen", "BackgroundLightGreen"}},
        {2,
         {"BackgroundLightYellow", "BackgroundYellow", "BackgroundLightYellow"},
         {"BackgroundGreen", "BackgroundGreen", "BackgroundLightGreen"}},
        {3,
         {"BackgroundRed", "BackgroundRed", "BackgroundLightRed"},
         {"BackgroundRed", "BackgroundRed", "BackgroundLightRed"}},
        {4,
         {"BackgroundNoColor", "BackgroundNoColor", "BackgroundNoColor"},
         {"BackgroundNoColor", "BackgroundNoColor", "BackgroundNoColor"}},
        {5,
         {"BackgroundLightGray", "BackgroundLightGray", "BackgroundLightGray"},
         {"BackgroundLightGray", "BackgroundLightGray", "BackgroundLightGray"}},
        {6,
         {"BackgroundNoColor", "BackgroundNoColor", "BackgroundNoColor"},
         {"BackgroundNoColor", "BackgroundNoColor", "BackgroundNoColor"}},
        {-1,
         {"BackgroundNoColor", "BackgroundNoColor", "BackgroundNoColor"},
         {"BackgroundNoColor", "BackgroundNoColor", "BackgroundNoColor"}},
    };
    // In the order of the colour columns above. The tense has the sign of today minus the date: 1
    // is past, 0 today, -1 future.
    const int tenses[3] = {1, 0, -1};
    CModel model;
    const auto task = makeTask(QStringLiteral("cells"), kToday);
    for (const Row& row : rows) {
        for (int t = 0; t < 3; ++t) {
            for (bool completed : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "area " << row.area << " tense " << tenses[t] << " completed " << completed);
                // Writes the record directly, so that each area can be tried on the same day. The
                // countdown of -7 is unrelated to the area and has to come out unchanged.
                task->setDayDataForOffset(_DayData{completed, 1, row.area, -7}, 5);
                const std::optional<trevance::CellInfo> info = model.infoForTaskDayOffsetTense(*task, 5, tenses[t]);
                ASSERT_TRUE(info);
                EXPECT_EQ(info->backgroundColor, QString::fromUtf8(completed ? row.completed[t] : row.notCompleted[t]));
                EXPECT_EQ(info->foregroundColor,
                          tenses[t] < 0 ? QStringLiteral("ForegroundGray") : QStringLiteral("ForegroundBlack"));
                EXPECT_EQ(info->completion, completed);
                EXPECT_TRUE(info->hasTargetRange);
                EXPECT_EQ(info->countdown, -7);
                EXPECT_FALSE(info->showCountdown);
            }
        }
    }
}

TEST_F(CModelTest, CellsByColumnTakeTheTenseOfTheirDate)
{
    CModel model;
    const auto task = makeTask(QStringLiteral("cells"), kToday.addDays(-4));
    // Starts the count again: the target range begins three days later, at column 6, and the due
    // day is five days later, at column 8.
    task->setCompletionForDate(true, kToday.addDays(-1));
    model.addTask(task);
    model.updateForCurrentDate();
    ASSERT_TRUE(model.earliestDate().isEqualToDate(kToday.addDays(-4)));

    struct Case {
        unsigned column;
        trevance::CellInfo expected;
    };
    // The countdown is the distance to the due day, negative before it. It runs from -4 in column
    // 0 to -1 in column 3. The completion there moves the due day to column 8, so column 4 is at 4
    // - 8 = -4 again and column 9 at 1.
    const Case cases[] = {
        {0, {false, true, -4, false, "BackgroundLightBlue", "ForegroundBlack"}},
        {3, {true, false, -1, false, "BackgroundGreen", "ForegroundBlack"}},      // completed yesterday
        {4, {false, false, -4, false, "BackgroundLightBlue", "ForegroundBlack"}}, // today, too early again
        {6, {false, false, -2, false, "BackgroundLightGreen", "ForegroundGray"}}, // in range, future
        {8, {false, false, 0, false, "BackgroundLightYellow", "ForegroundGray"}}, // due, future
        {9, {false, false, 1, false, "BackgroundLightRed", "ForegroundGray"}},    // overdue, future
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(model.infoForTaskColumn(*task, c.column), c.expected);
    }
    // No record, no cell: before the start and from the end on.
    const auto later = makeTask(QStringLiteral("later"), kToday);
    // This task starts in column 4, so column 3 is the day before its first record. It need not be
    // in the model's list to be asked for.
    EXPECT_FALSE(model.infoForTaskColumn(*later, 3));
    EXPECT_TRUE(model.infoForTaskColumn(*later, 4));
    // The task starts in column 0, so column and day offset are the same number, and the record
    // count is the first column without a record.
    EXPECT_FALSE(model.infoForTaskColumn(*task, task->dayCount()));
    EXPECT_FALSE(model.infoForTaskDayOffsetTense(*task, -1, 1));
    EXPECT_FALSE(model.infoForTaskDayOffsetTense(*task, static_cast<int>(task->dayCount()), -1));
}

TEST_F(CModelTest, EachCountdownSwitchShowsItsTenseOnly)
{
    CModel model;
    const auto task = makeTask(QStringLiteral("cells"), kToday.addDays(-5));
    task->setTargetArea(4, 2); // a damaged record: never a countdown
    task->setTargetArea(4, 7);
    const int tenses[] = {1, 0, -1};
    const std::function<void()> toggles[] = {[&] { model.toggleCountdownPast(); },
                                             [&] { model.toggleCountdownPresent(); },
                                             [&] { model.toggleCountdownFuture(); }};
    // The cell is dereferenced unchecked, so the offsets passed in must have a record.
    const auto shown = [&](int offset, int tense) {
        return model.infoForTaskDayOffsetTense(*task, offset, tense)->showCountdown;
    };
    for (int on = 0; on < 3; ++on) {
        SCOPED_TRACE(tenses[on]);
        // Turned on here and off again at the end of the pass, so one switch at a time is on.
        toggles[on]();
        for (int t = 0; t < 3; ++t) {
            for (int offset : {1, 2, 7, 9}) {
                const bool area4 = offset == 2 || offset == 7;
                EXPECT_EQ(shown(offset, tenses[t]), t == on && !area4) << "offset " << offset << " tense " << tenses[t];
            }
        }
        toggles[on]();
    }
    // With all three on, each tense shows its countdown, yet the day of area 4 still shows none:
    // the area outweighs the switches.
    model.toggleCountdownPast();
    model.toggleCountdownPresent();
    model.toggleCountdownFuture();
    EXPECT_TRUE(model.showCountdownPast() && model.showCountdownPresent() && model.showCountdownFuture());
    for (int tense : tenses) {
        EXPECT_TRUE(shown(1, tense));
        EXPECT_FALSE(shown(2, tense));
    }
}

TEST_F(CModelTest, ColumnTitlesAndColours)
{
    CModel model;
    model.setEarliestDate(kToday.addDays(-1));
    // The test locale is C: its short date is "d MMM yyyy".
    EXPECT_EQ(model.titleForColumnDate(kToday), QStringLiteral("Wed 10 Jan 2007"));
    // Month 13 of 2007 is January 2008, so the title comes from the normalised date and not from
    // the fields as given.
    EXPECT_EQ(model.titleForColumnDate(CFixedDate(2007, 13, 1)), QStringLiteral("Tue 1 Jan 2008"));
    EXPECT_EQ(model.infoForColumn(0), (trevance::ColumnInfo{"Tue 9 Jan 2007", "PastColumnColor"}));
    EXPECT_EQ(model.infoForColumn(1), (trevance::ColumnInfo{"Wed 10 Jan 2007", "PresentColumnColor"}));
    EXPECT_EQ(model.infoForColumn(2), (trevance::ColumnInfo{"Thu 11 Jan 2007", "FutureColumnColor"}));
    EXPECT_EQ(model.tenseForColumnDate(kToday.addDays(-300)), 1);
    EXPECT_EQ(model.tenseForColumnDate(kToday), 0);
    EXPECT_EQ(model.tenseForColumnDate(kToday.addDays(1)), -1);
}

// A title names the calendar day whatever the zone: the local day of the day's first instant,
// across changes of daylight saving time east and west of GMT, and the days that zones skipped.
TEST_F(CModelTest, ColumnTitlesDoNotDependOnTheZone)
{
    const auto check = [] {
        const CModel model;
        const QLocale locale = QLocale::system();
        const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
        // Made from a QDate, which has no zone, so the expected text cannot share an error in the
        // model's own conversion.
        const auto titleOf = [&](const QDate& day) {
            return locale.standaloneDayName(day.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ')
                + locale.toString(day, shortDate);
        };
        int failures = 0;
        const auto expect = [&](const CFixedDate& day, const QString& expected, const char* zone) {
            const QString title = model.titleForColumnDate(day);
            if (title != expected) {
                std::fprintf(stderr, "%s %s: %s, not %s\n", zone, qPrintable(day.description()), qPrintable(title),
                             qPrintable(expected));
                ++failures;
            }
        };
        const auto useZone = [](const char* zone) {
            ::setenv("TZ", zone, 1);
            ::tzset();
        };
        for (const char* zone :
             {"America/New_York", "America/Los_Angeles", "Europe/Berlin", "Asia/Tokyo", "America/Sao_Paulo",
              "Australia/Lord_Howe", "Pacific/Kiritimati", "Pacific/Pago_Pago", "Pacific/Apia"}) {
            useZone(zone);
            // Goes through 41 years day by day, about 15000 days per zone, so the changes of
            // daylight saving time in that span are all met.
            for (CFixedDate day(1990, 1, 1); day.isEarlierThanDate(CFixedDate(2031, 1, 1)); day = day.addDays(1)) {
                const QDateTime first = CFixedDate(day.year(), day.month(), day.day()).date();
                // A day that the zone skipped has no valid instant and is passed over here; two
                // such days are checked by name below.
                if (first.isValid())
                    expect(day, titleOf(first.toLocalTime().date()), zone);
            }
        }
        // Days that zones skipped have no instant, but their columns have titles.
        useZone("Pacific/Kiritimati");
        // With no instant to start from, the expected title is written out by hand.
        expect(CFixedDate(1994, 12, 31), QStringLiteral("Sat 31 Dec 1994"), "Pacific/Kiritimati");
        useZone("Pacific/Apia");
        expect(CFixedDate(2011, 12, 30), QStringLiteral("Fri 30 Dec 2011"), "Pacific/Apia");
        std::fflush(stderr);
        ::_exit(failures == 0 ? 0 : 1);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

TEST_F(CModelTest, UniqueTaskNames)
{
    CModel model;
    EXPECT_EQ(model.uniqueTaskName(), QStringLiteral("Untitled Task"));
    model.addTask(makeTask(QStringLiteral("UNTITLED TASK"), kToday));
    // The name in capitals takes the base name, because case is ignored. The number is then
    // appended without a space, starting at 2.
    EXPECT_EQ(model.uniqueTaskName(), QStringLiteral("Untitled Task2"));
    model.addTask(makeTask(QStringLiteral("Untitled Task"), kToday));
    model.addTask(makeTask(QStringLiteral("untitled task2"), kToday));
    model.addTask(makeTask(QStringLiteral("Untitled Task 3"), kToday)); // not the same name
    // The base name and number 2 are taken. The task with a space before its 3 does not count, so
    // 3 is free.
    EXPECT_EQ(model.uniqueTaskName(), QStringLiteral("Untitled Task3"));

    EXPECT_TRUE(model.taskExistsWithName(QStringLiteral("uNTITLED tASK2")));
    EXPECT_FALSE(model.taskExistsWithName(QStringLiteral("Untitled Tas")));
    EXPECT_FALSE(model.taskExistsWithName(QStringLiteral("Untitled Task4")));
    EXPECT_FALSE(model.taskExistsWithName(QString()));
    model.addTask(makeTask(QStringLiteral("Crème brûlée"), kToday));
    // Case is ignored for accented letters too, but leaving out the accent makes a different name.
    EXPECT_TRUE(model.taskExistsWithName(QStringLiteral("CRÈME BRÛLÉE")));
    EXPECT_FALSE(model.taskExistsWithName(QStringLiteral("Creme brulee")));
}

TEST_F(CModelTest, SortOrderSetting)
{
    CModel model;
    const char* const names[] = {"unsorted", "name", "duedate", "priority", "trevance"};
    for (int order = 0; order < 5; ++order) {
        model.setSortOrder(order);
        EXPECT_EQ(model.sortOrderAsString(), QString::fromUtf8(names[order]));
        // The table is indexed by the sort order, so its entries have to stay in the order of the
        // numbers.
        EXPECT_EQ(CModel::sTaskSortOrderName[static_cast<std::size_t>(order)], QString::fromUtf8(names[order]));
    }
    // Numbers outside 0 to 4 are ignored, so the 4 set last by the loop stays.
    for (int ignored : {5, 100, -1}) {
        model.setSortOrder(ignored);
        EXPECT_EQ(model.sortOrder(), 4);
    }
    model.setSortOrderFromString(QStringLiteral("duedate"));
    EXPECT_EQ(model.sortOrder(), 2);
    // Unlike task names these are compared with case, so Name is unknown, and an unknown name
    // leaves the order at 2.
    for (const char* unknown : {"Name", "", "date"}) {
        model.setSortOrderFromString(QString::fromUtf8(unknown));
        EXPECT_EQ(model.sortOrder(), 2);
    }
    model.setAutoSort(true);
    EXPECT_TRUE(model.autoSort());
}

} // namespace
