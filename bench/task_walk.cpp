// The recomputation walk over a 20-year task, beside a loop that only writes the same records.
#include "trevance/model/CGlobal.h"
#include "trevance/model/CTask.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr unsigned kDays = 7300;
constexpr unsigned kCompletionEvery = 4;

const CFixedDate kToday(2027, 1, 10);

// 7,300 records, a completion every few days and a range change once a year.
std::unique_ptr<CTask> twentyYearTask()
{
    CGlobal::sharedGlobal().setCurrentDate(kToday);
    // The start lies 7,180 days before kToday, so of the 7,300 records the last 120 cover today
    // and the 119 days after it.
    auto task = std::make_unique<CTask>(QStringLiteral("Twenty years"), kToday.addDays(-int(kDays - 120)),
                                        CTask::defaultTargetRangeInfo());
    // The records are edited in a copy, so they reach the task only through setDayData.
    std::vector<_DayData> records = task->dayData();
    for (unsigned day = 0; day < kDays; day += kCompletionEvery)
        records[day].completion = 1;
    task->setDayData(records);
    // Makes 19 changes, at offsets 365 to 6935. The first passes 4 and 6; the last argument is
    // false only at 1825, 3650 and 5475.
    for (unsigned start = 365; start < kDays; start += 365)
        task->addTargetRangeWithStartDayOffset(start, 2 + start % 3, 5 + start % 4, start % 1825 != 0);
    return task;
}

void setDaysCounter(benchmark::State& state)
{
    const double days = double(state.iterations()) * kDays;
    state.SetItemsProcessed(static_cast<int64_t>(days));
    // The rate is days per second, and kInvert turns it into seconds per day: 7,300,000 days in
    // 7.3 ms show as 1 ns.
    state.counters["time/day"] = benchmark::Counter(days, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Walk(benchmark::State& state)
{
    const auto task = twentyYearTask();
    // The time per day is computed from kDays, so another record count would falsify it.
    if (task->dayCount() != kDays) {
        state.SkipWithError("unexpected record count");
        return;
    }
    for (auto _ : state) {
        task->updateTargetAreasStartingAtDayOffset(0);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(task->dayData().data());
    setDaysCounter(state);
}
BENCHMARK(BM_Walk);

// The memory limit: the same three fields written per record, nothing computed.
void BM_PlainWrite(benchmark::State& state)
{
    std::vector<_DayData> records(kDays, _DayData{});
    int area = 1;
    for (auto _ : state) {
        // Makes the compiler assume that area may have changed, so the stored value cannot be
        // folded into a constant.
        benchmark::DoNotOptimize(area);
        _DayData* const data = records.data();
        for (unsigned day = 0; day < kDays; ++day) {
            data[day].hasTargetRange = 0;
            data[day].targetArea = area;
            data[day].countdown = static_cast<int>(day);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(records.data());
    setDaysCounter(state);
}
BENCHMARK(BM_PlainWrite);

} // namespace

BENCHMARK_MAIN();
