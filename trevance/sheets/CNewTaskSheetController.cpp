/*
 * Extends the target-range sheet with a name cell and a start-day picker. The constructor's values
 * wait in members until the window loads and fills the controls; from then on the controls hold
 * the current state. On OK the day is checked first, then the base class checks the range and
 * supplies the value.
 */
#include "trevance/sheets/CNewTaskSheetController.h"

#include "kelmora_kit/controls/CDatePickerControl.h"
#include "trevance/model/CGlobal.h"
#include "trevance/sheets/StartDayLimits.h"
#include "trevance/sheets/TaskStartDatePicker.h"

#include <QLineEdit>

CNewTaskSheetController::CNewTaskSheetController(QWidget* parentWindow,
                                                 const trevance::TargetRangeInfo& targetRangeInfo,
                                                 const QString& taskName, const CFixedDate& startDate)
    : CTargetRangeSheetController(QStringLiteral("NewTaskSheet"), parentWindow, targetRangeInfo)
    , mTaskName(taskName)
    , mStartDate(startDate)
{
}

CNewTaskSheetController::~CNewTaskSheetController() = default;

platform::NibOutlets CNewTaskSheetController::sheetOutlets()
{
    platform::NibOutlets outlets = CTargetRangeSheetController::sheetOutlets();
    outlets.push_back(platform::outlet(QStringLiteral("mTaskNameCell"), mTaskNameCell));
    outlets.push_back(platform::outlet(QStringLiteral("mStartDatePickerControl"), mStartDatePickerControl));
    return outlets;
}

void CNewTaskSheetController::windowDidLoad()
{
    CTargetRangeSheetController::windowDidLoad();
    mTaskNameCell->setText(mTaskName);
    trevance::setupStartDatePicker(*mStartDatePickerControl, mStartDate);
}

QString CNewTaskSheetController::taskName() const
{
    // Before the window has loaded the cell is null, and the name given to the constructor
    // answers.
    return mTaskNameCell ? mTaskNameCell->text() : mTaskName;
}

CFixedDate CNewTaskSheetController::startDate() const
{
    return mStartDatePickerControl ? trevance::startDateOfPicker(*mStartDatePickerControl) : mStartDate;
}

std::optional<QVariant> CNewTaskSheetController::value()
{
    // The sheet test comes first because the picker pointer is null until loading. Editing must
    // finish before startDate() below reads the picker, or a day still being typed would be
    // missed.
    if (!sheet() || !mStartDatePickerControl->finishEditing())
        return std::nullopt;
    if (!trevance::isStartDayWithinLimits(startDate(), CGlobal::sharedGlobal().currentDate()))
        return std::nullopt;
    return CTargetRangeSheetController::value();
}
