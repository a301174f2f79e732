// Feeds arbitrary bytes to the document reader and the pasteboard reader. Whatever they accept
// must hold the task invariants (ranges latest start first, one starting on day 0, none beyond
// the records, marks exactly on range starts, records within bounds), must survive the day
// update and the date queries, and must write and read back to the same bytes.
#include "trevance/model/CGlobal.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/model/DocumentLimits.h"
#include "trevance/model/TaskPasteboard.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <syslog.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A fixed current day makes runs repeatable: LLVMFuzzerInitialize sets it, and grownRecords
// measures from it.
const CFixedDate kToday(2027, 1, 10);

// The day update of documents holding more records than this is left out, to keep runs fast.
constexpr std::int64_t kGrowthBudget = 200000;

// Aborting is what makes the fuzzer count the input as a crash and keep it.
[[noreturn]] void fault(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "document_fuzzer: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

void checkTask(const CTask& task)
{
    const std::vector<CTargetRange>& ranges = task.targetRanges();
    // Ranges run from the latest start down to day 0, so the last element must be the one starting
    // there. Testing for empty first keeps back() valid.
    if (ranges.empty() || ranges.back().startDayOffset() != 0)
        fault("no target range from day 0", task.name());
    if (task.dayCount() > trevance::kMaximumTaskDayCount)
        fault("too many records", task.name());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const CTargetRange& range = ranges[i];
        if (range.firstTargetOffset() > range.lastTargetOffset())
            fault("a range with first > last", task.name());
        // A start of 0 is exempt because a task without records still has its range from day 0.
        if (range.startDayOffset() != 0 && range.startDayOffset() >= task.dayCount())
            fault("a range beyond the records", task.name());
        if (i > 0 && ranges[i - 1].startDayOffset() <= range.startDayOffset())
            fault("ranges not strictly latest first", task.name());
    }
    std::size_t marks = 0;
    for (unsigned day = 0; day < task.dayCount(); ++day)
        marks += task.hasTargetRangeForDayOffset(day) ? 1 : 0;
    // Ten records with ranges starting at 7, 3 and 0 must give three marks. Without records the
    // loop above has no day to ask about and counts none, although a range exists.
    const std::size_t reachable = task.dayCount() == 0 ? 0 : ranges.size();
    if (marks != reachable)
        fault("marks off the range starts", task.name());
    const int days = static_cast<int>(task.dayCount());
    // Goes from the day before the start towards the day after the last record. Up to 64 records,
    // each day is tried; with 1600 the step is 100, giving -1, 99 and so on to 1599. The results
    // of the queries are ignored, since the point is that they return at all.
    for (int offset = -1; offset <= days; offset += days > 64 ? days / 16 : 1) {
        const CFixedDate date = task.startDate().addDays(offset);
        task.targetAreaForDate(date);
        task.dateOfTargetRangeAfterDate(date);
        task.dateOfTargetRangePriorToDate(date);
        task.targetRangeInfoApplicableToDate(date);
        task.trevanceScoreForDate(date);
    }
}

// Estimates the records after a day update: for each task, the larger of its present count and the
// days from its start to kToday plus 120. The arithmetic is 64-bit, so distant start dates do not
// overflow an int.
std::int64_t grownRecords(const trevance::TaskList& tasks)
{
    std::int64_t total = 0;
    for (const auto& task : tasks)
        total += std::max<std::int64_t>(task->dayCount(),
                                        std::int64_t{kToday.dayNumber()} - task->startDate().dayNumber() + 120);
    return total;
}

void checkDocument(const QByteArray& bytes)
{
    CModel model;
    QVariantMap platformValues;
    // Rejecting the input is a valid outcome; only what is accepted gets checked.
    if (!model.loadDataRepresentation(bytes, CModel::sDocumentTypeName, &platformValues).ok())
        return;
    for (unsigned i = 0; i < model.tasksCount(); ++i)
        checkTask(*model.taskAtIndex(i));

    const platform::Result<QByteArray> writing =
        model.dataRepresentationOfType(CModel::sDocumentTypeName, &platformValues);
    if (!writing.ok())
        fault("a document read cannot be written:", writing.errorString());
    const QByteArray& written = writing.value();
    CModel back;
    QVariantMap backValues;
    const platform::Result<void> reread = back.loadDataRepresentation(written, CModel::sDocumentTypeName, &backValues);
    if (!reread.ok())
        fault("a written document does not read back:", reread.errorString());
    const platform::Result<QByteArray> rewritten =
        back.dataRepresentationOfType(CModel::sDocumentTypeName, &backValues);
    // The second writing is compared with the first and not with the input, which may spell the
    // same content differently.
    if (!rewritten.ok() || rewritten.value() != written)
        fault("writing what was read back gives other bytes", QString::fromUtf8(written.left(2000)));

    // Comes after the round trip because the update may change the model. An early start date
    // could make a small input grow into a huge number of records, hence the budget.
    if (grownRecords(model.tasksCopy()) <= kGrowthBudget) {
        model.updateForCurrentDate();
        for (unsigned i = 0; i < model.tasksCount(); ++i)
            checkTask(*model.taskAtIndex(i));
        model.sortTasksUsingSelector(trevance::TaskComparator::PriorityDescending);
    }
}

void checkPasteboard(const QByteArray& bytes)
{
    const auto tasks = trevance::tasksFromPasteboardData(bytes);
    if (!tasks.ok())
        return;
    for (const auto& task : tasks.value())
        checkTask(*task);
    const QByteArray written = trevance::tasksPasteboardData(tasks.value());
    // Null, unlike merely empty, is taken as a failure to write.
    if (written.isNull())
        fault("pasted tasks cannot be written");
    const auto back = trevance::tasksFromPasteboardData(written);
    if (!back.ok())
        fault("written tasks do not read back:", back.errorString());
    if (trevance::tasksPasteboardData(back.value()) != written)
        fault("writing pasted tasks read back gives other bytes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Undated tasks log a line each; keep them out of the system log.
    ::setlogmask(LOG_UPTO(LOG_WARNING));
    CGlobal::sharedGlobal().setCurrentDate(kToday);
    return 0;
}

// Both readers get the same bytes, so one corpus serves them. Returning 0 lets libFuzzer keep the
// input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkDocument(bytes);
    checkPasteboard(bytes);
    return 0;
}
