/*
 * Runs the sheets for a new task and for a task's start date and turns their results into document
 * actions. A run method refuses with a beep while its own sheet exists or no window is loaded;
 * otherwise it stores a controller and hands it a callback. The callback leads to the matching end
 * method, which empties the member and acts only on a value it can read.
 */
#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "platform/services/Beep.h"
#include "trevance/document/CDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/sheets/CNewTaskSheetController.h"
#include "trevance/sheets/CTaskStartDateSheetController.h"

// Deletion waits for the event loop because the end methods drop a controller from inside its own
// callback, while its code is still on the stack.
void CDocument::DeleteLater::operator()(QObject* object) const
{
    object->deleteLater();
}

void CDocument::runNewTaskSheet()
{
    // Loading is tested first because window() would itself load the nib.
    QWidget* parent = mWindowController && mWindowController->isWindowLoaded() ? mWindowController->window() : nullptr;
    if (mNewTaskSheetController || !parent) {
        platform::beep();
        return;
    }
    mNewTaskSheetController.reset(new CNewTaskSheetController(
        parent, CTask::defaultTargetRangeInfo(), mModel->uniqueTaskName(), CGlobal::sharedGlobal().currentDate()));
    const bool running =
        mNewTaskSheetController->runWithEndTarget([this](std::optional<QVariant> value) { endNewTaskSheet(value); });
    // Refused (another sheet on the window, a nib that did not load): it has beeped.
    if (!running)
        mNewTaskSheetController.reset();
}

void CDocument::runTaskStartDateSheet(const CFixedDate& proposed)
{
    QWidget* parent = mWindowController && mWindowController->isWindowLoaded() ? mWindowController->window() : nullptr;
    if (mTaskStartDateSheetController || !parent) {
        platform::beep();
        return;
    }
    mTaskStartDateSheetController.reset(new CTaskStartDateSheetController(parent, proposed));
    const bool running = mTaskStartDateSheetController->runWithEndTarget(
        [this](std::optional<QVariant> value) { endTaskStartDateSheet(value); });
    // A refused sheet must not keep the member filled, or the check above would turn down later
    // requests.
    if (!running)
        mTaskStartDateSheetController.reset();
}

void CDocument::endTaskStartDateSheet(const std::optional<QVariant>& value)
{
    // The controller goes once this call returns to it.
    const std::unique_ptr<CTaskStartDateSheetController, DeleteLater> sheet = std::move(mTaskStartDateSheetController);
    if (!value || !sheet)
        return;
    if (const std::optional<CFixedDate> date = CTaskStartDateSheetController::startDateFromValue(*value))
        actionChangeTaskStartDate(*date);
}

void CDocument::endNewTaskSheet(const std::optional<QVariant>& value)
{
    // The controller goes once this call returns to it.
    const std::unique_ptr<CNewTaskSheetController, DeleteLater> sheet = std::move(mNewTaskSheetController);
    if (!value || !sheet)
        return;
    const std::optional<trevance::TargetRangeInfo> info = CTargetRangeSheetController::targetRangeInfoFromValue(*value);
    if (!info)
        return;
    // Name and start date come from the controller, not from the value, so the local sheet has to
    // live until here.
    actionNewTask(sheet->taskName(), sheet->startDate(), *info);
}

void CDocument::actionNewTask(const QString& name, const CFixedDate& startDate, const trevance::TargetRangeInfo& info)
{
    newTaskWithNameStartDateTargetRangeInfo(name, startDate, info);
    setActionName(QStringLiteral("New Task"));
}
