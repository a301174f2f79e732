/*
 * Edits a single start day: the picker is filled from the constructor's day when the window loads,
 * and the value is read from the picker alone. The day travels in a QVariant, which
 * startDateFromValue unpacks.
 */
#include "trevance/sheets/CTaskStartDateSheetController.h"

#include "kelmora_kit/controls/CDatePickerControl.h"
#include "trevance/model/CGlobal.h"
#include "trevance/sheets/StartDayLimits.h"
#include "trevance/sheets/TaskStartDatePicker.h"

CTaskStartDateSheetController::CTaskStartDateSheetController(QWidget* parentWindow, const CFixedDate& date)
    : CSheetController(QStringLiteral("TaskStartDateSheet"), parentWindow), mStartDate(date)
{
}

CTaskStartDateSheetController::~CTaskStartDateSheetController() = default;

platform::NibOutlets CTaskStartDateSheetController::sheetOutlets()
{
    return {platform::outlet(QStringLiteral("mStartDatePickerControl"), mStartDatePickerControl)};
}

void CTaskStartDateSheetController::windowDidLoad()
{
    trevance::setupStartDatePicker(*mStartDatePickerControl, mStartDate);
}

std::optional<QVariant> CTaskStartDateSheetController::value()
{
    // The sheet test guards the picker pointer, which is null before loading. Finishing the edit
    // first makes the picker's date include what was just typed.
    if (!sheet() || !mStartDatePickerControl->finishEditing())
        return std::nullopt;
    const CFixedDate day = trevance::startDateOfPicker(*mStartDatePickerControl);
    if (!trevance::isStartDayWithinLimits(day, CGlobal::sharedGlobal().currentDate()))
        return std::nullopt;
    return QVariant::fromValue(day);
}

std::optional<CFixedDate> CTaskStartDateSheetController::startDateFromValue(const QVariant& value)
{
    // The cast below is valid only for this exact type, because constData is an untyped pointer to
    // whatever the variant holds.
    if (value.metaType() != QMetaType::fromType<CFixedDate>())
        return std::nullopt;
    // (CFixedDate has no default value, which QVariant::value needs.)
    return *static_cast<const CFixedDate*>(value.constData());
}
