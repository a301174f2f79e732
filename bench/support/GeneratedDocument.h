#pragma once

// The generated document the benchmarks share: 500 tasks of 7,300 records that started 20 years
// before kGeneratedToday, completed every few days, with a range change about once a year, and
// the past days' countdowns on.
#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"

#include <memory>
#include <vector>

namespace kelmora::bench {

inline constexpr int kGeneratedTasks = 500;
inline constexpr unsigned kGeneratedDays = 7300;
inline const CFixedDate kGeneratedToday(2027, 1, 10);

// Makes the document with kGeneratedToday as the current day.
inline std::unique_ptr<CModel> generatedModel()
{
    CGlobal::sharedGlobal().setCurrentDate(kGeneratedToday);
    auto model = std::make_unique<CModel>();
    const CFixedDate start = kGeneratedToday.addDays(-int(kGeneratedDays - 120));
    for (int i = 0; i < kGeneratedTasks; ++i) {
        auto task = std::make_shared<CTask>(QStringLiteral("Task %1").arg(i + 1), start,
                                            CTask::targetRangeInfoWithFirstTargetOffset(1 + i % 4, 4 + i % 6, true));
        std::vector<_DayData> records = task->dayData();
        const unsigned every = 2 + unsigned(i) % 7;
        for (unsigned day = unsigned(i) % 5; day < kGeneratedDays && day < records.size(); day += every)
            records[day].completion = 1;
        task->setDayData(records);
        for (unsigned rangeStart = 300 + unsigned(i) % 90; rangeStart < kGeneratedDays; rangeStart += 365)
            task->addTargetRangeWithStartDayOffset(rangeStart, rangeStart % 3, 3 + rangeStart % 5, rangeStart % 4 != 0);
        model->addTask(task);
    }
    model->toggleCountdownPast();
    return model;
}

} // namespace kelmora::bench
