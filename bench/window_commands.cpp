// Toggle Completion of the whole task selection in a document of 500 tasks with 20 years of
// records each: Select All, the command, Undo and Redo (BM_ToggleSelectionWithUndoRedo), against
// the same 1,500 toggles of today made directly on the tasks (BM_ToggleTasksDirectly). The
// command's bookkeeping (selection copy, undo registration, redraw requests) is the difference.
#include "bench/support/BenchmarkMain.h"
#include "platform/undo/UndoManager.h"
#include "trevance/document/CDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kTasks = 500;
constexpr unsigned kDays = 7300;
const CFixedDate kToday(2027, 1, 10);

// A document whose tasks started 20 years ago, completed every few days, with a range change
// about once a year; its window controller has no window.
std::unique_ptr<CDocument> twentyYearDocument()
{
    CGlobal::sharedGlobal().setCurrentDate(kToday);
    auto document = std::make_unique<CDocument>();
    CModel& model = document->model();
    const CFixedDate start = kToday.addDays(-int(kDays - 1));
    for (int i = 0; i < kTasks; ++i) {
        auto task = std::make_shared<CTask>(QStringLiteral("Task %1").arg(i + 1), start,
                                            CTask::targetRangeInfoWithFirstTargetOffset(1 + i % 4, 4 + i % 6, true));
        std::vector<_DayData> records = task->dayData();
        const unsigned every = 2 + unsigned(i) % 7;
        for (unsigned day = unsigned(i) % 5; day < records.size(); day += every)
            records[day].completion = 1;
        task->setDayData(records);
        for (unsigned rangeStart = 300 + unsigned(i) % 90; rangeStart < kDays; rangeStart += 365)
            task->addTargetRangeWithStartDayOffset(rangeStart, 1 + rangeStart % 3, 3 + rangeStart % 5,
                                                   rangeStart % 4 != 0);
        task->updateTargetAreasStartingAtDayOffset(0);
        model.addTask(task);
    }
    document->makeWindowControllers();
    model.gridSizeChanged();
    return document;
}

void BM_ToggleSelectionWithUndoRedo(benchmark::State& state)
{
    const auto document = twentyYearDocument();
    CDocumentWindowController& controller = *document->windowController();
    platform::UndoManager& undo = *document->undoManager();
    for (auto _ : state) {
        document->selectAll();
        controller.actionToggleCompletionForTaskSelection();
        platform::UndoManager::closeEventGroups();
        undo.undo();
        undo.redo();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kTasks * 3);
}
BENCHMARK(BM_ToggleSelectionWithUndoRedo)->Unit(benchmark::kMicrosecond);

void BM_ToggleTasksDirectly(benchmark::State& state)
{
    const auto document = twentyYearDocument();
    CModel& model = document->model();
    for (auto _ : state)
        for (int pass = 0; pass < 3; ++pass)
            for (unsigned row = 0; row < model.rowCount(); ++row)
                model.taskAtIndex(row)->toggleCompletionForDate(kToday);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kTasks * 3);
}
BENCHMARK(BM_ToggleTasksDirectly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    return kelmora::bench::runBenchmarks(argc, argv);
}
