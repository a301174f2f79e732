#pragma once

// Generated documents for the grid tests, the screenshot scene and the paint benchmark: tasks
// with several target ranges, completions every few days (some in the future), starts spread
// over the days (some after today) and the countdowns of past and present days shown.
#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"

#include <memory>
#include <vector>

namespace gridtest {

struct GridDocumentShape {
    int tasks = 30;
    unsigned days = 150; // days before today of the earliest start
    // Every this many tasks one starts after today.
    int futureStartEvery = 7;
};

inline void fillGridModel(CModel& model, const CFixedDate& today, const GridDocumentShape& shape)
{
    CGlobal::sharedGlobal().setCurrentDate(today);
    const CFixedDate start = today.addDays(-static_cast<int>(shape.days));
    for (int i = 0; i < shape.tasks; ++i) {
        const bool future = shape.futureStartEvery > 0 && i % shape.futureStartEvery == shape.futureStartEvery - 1;
        const CFixedDate taskStart = future ? today.addDays(3 + i % 5) : start.addDays(i % 11);
        auto task = std::make_shared<CTask>(QStringLiteral("Task %1").arg(i + 1), taskStart,
                                            CTask::targetRangeInfoWithFirstTargetOffset(1 + i % 4, 4 + i % 6, true));
        task->updateForCurrentDate(today);
        std::vector<_DayData> records = task->dayData();
        const unsigned every = 2 + static_cast<unsigned>(i) % 7;
        for (unsigned day = static_cast<unsigned>(i) % 5; day < records.size(); day += every)
            records[day].completion = 1;
        task->setDayData(records);
        for (unsigned rangeStart = 40 + static_cast<unsigned>(i) % 30; rangeStart < records.size(); rangeStart += 60)
            task->addTargetRangeWithStartDayOffset(rangeStart, rangeStart % 3, 3 + rangeStart % 5, rangeStart % 4 != 0);
        task->updateTargetAreasStartingAtDayOffset(0);
        model.addTask(task);
    }
    model.toggleCountdownPast();
    model.toggleCountdownPresent();
    model.updateForCurrentDate();
}

inline std::unique_ptr<CModel> generatedGridModel(const CFixedDate& today, const GridDocumentShape& shape)
{
    auto model = std::make_unique<CModel>();
    fillGridModel(*model, today, shape);
    return model;
}

} // namespace gridtest
