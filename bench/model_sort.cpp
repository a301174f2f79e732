// A document of 500 tasks of 20 years each: sorting it by Trevance score, and a day change
// (every task grows by one record and recomputes, the grid is measured again).
#include "trevance/model/CGlobal.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"

#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr unsigned kTasks = 500;
constexpr unsigned kDays = 7400;

const CFixedDate kToday(2027, 1, 10);

// 7,400 records: completions at irregular intervals and a range change once a year, different
// for every task so that the scores differ.
std::vector<std::shared_ptr<CTask>> twentyYearTasks()
{
    CGlobal::sharedGlobal().setCurrentDate(kToday);
    std::mt19937 random(20270110);
    std::vector<std::shared_ptr<CTask>> tasks;
    for (unsigned i = 0; i < kTasks; ++i) {
        auto task = std::make_shared<CTask>(QStringLiteral("Task %1").arg(i), kToday.addDays(-int(kDays - 120)),
                                            CTask::defaultTargetRangeInfo());
        std::vector<_DayData> records = task->dayData();
        for (unsigned day = random() % 4; day < kDays - 120; day += 1 + random() % 7)
            records[day].completion = 1;
        task->setDayData(records);
        for (unsigned start = 365; start < kDays; start += 365)
            task->addTargetRangeWithStartDayOffset(start, 2 + random() % 3, 5 + random() % 4, random() % 6 != 0);
        task->updateTargetAreasStartingAtDayOffset(0);
        tasks.push_back(std::move(task));
    }
    return tasks;
}

const std::vector<std::shared_ptr<CTask>>& original()
{
    static const auto* const tasks = new std::vector<std::shared_ptr<CTask>>(twentyYearTasks());
    return *tasks;
}

// A copy of the document, each record buffer exactly its size, for the current day kToday.
std::vector<std::shared_ptr<CTask>> document()
{
    CGlobal::sharedGlobal().setCurrentDate(kToday);
    std::vector<std::shared_ptr<CTask>> copies;
    for (const auto& task : original())
        copies.push_back(std::shared_ptr<CTask>(task->copy()));
    return copies;
}

// Each round sorts the tasks from a new random order, ordinals set as the sort command does.
void BM_SortByTrevanceScore(benchmark::State& state)
{
    CModel model;
    std::vector<std::shared_ptr<CTask>> tasks = document();
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(tasks.begin(), tasks.end(), random);
        for (unsigned row = 0; row < tasks.size(); ++row)
            tasks[row]->setOrdinal(row);
        model.setTasks(tasks);
        state.ResumeTiming();
        model.sortTasksUsingSelector(trevance::TaskComparator::TrevanceAscending);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kTasks);
}
BENCHMARK(BM_SortByTrevanceScore)->Unit(benchmark::kMicrosecond);

// The day change as the clock delivers it: DateChangedNotification, the model's log line, every
// task one record longer, the grid measured. Each round starts from the same day and records.
// With `fresh` the records sit in buffers of exactly their size, as after opening the document,
// so growing them moves every buffer; otherwise the buffers have room from the previous round.
void dayChange(benchmark::State& state, bool fresh)
{
    CGlobal& global = CGlobal::sharedGlobal();
    CModel model;
    model.setTasks(document());
    model.updateForCurrentDate();
    for (auto _ : state) {
        state.PauseTiming();
        global.setCurrentDate(kToday);
        if (fresh) {
            model.setTasks(document());
        } else {
            for (const auto& task : model.tasksCopy())
                task->setDayCount(kDays);
        }
        state.ResumeTiming();
        global.setCurrentDate(kToday.addDays(1));
    }
    if (model.taskAtIndex(0)->dayCount() != kDays + 1 || model.columnCount() != kDays + 1)
        state.SkipWithError("the day change did not grow the document");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kTasks);
}

void BM_DayChange(benchmark::State& state)
{
    dayChange(state, false);
}
BENCHMARK(BM_DayChange)->Unit(benchmark::kMicrosecond);

void BM_DayChangeAfterOpening(benchmark::State& state)
{
    dayChange(state, true);
}
BENCHMARK(BM_DayChangeAfterOpening)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Every day change logs a line; keep them out of the system log and the results.
    ::setlogmask(LOG_UPTO(LOG_WARNING));
    const int savedStderr = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
    original();
    benchmark::RunSpecifiedBenchmarks();
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    benchmark::Shutdown();
    return 0;
}
