/*
 * Shows a target range in two number cells and a switch, and reads it back when the sheet is asked
 * for its value. The info given to the constructor only fills the controls; edits are never
 * written back to it. Each reading of a cell parses its text anew, and normalization rewrites the
 * text itself, so what is checked is also what the user sees.
 */
#include "trevance/sheets/CTargetRangeSheetController.h"

#include "kelmora_kit/cocoa/events/CControlStates.h"
#include "platform/text/StringValues.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>

namespace {

int cellValue(const QLineEdit* cell)
{
    return platform::intValue(cell->text());
}

void normalizeCell(QLineEdit* cell)
{
    // "abc" reads as 0 and "-4" as -4, so both become "1". "12abc" reads as 12 and keeps its text.
    if (cellValue(cell) < 1)
        cell->setText(QStringLiteral("1"));
}

} // namespace

CTargetRangeSheetController::CTargetRangeSheetController(QWidget* parentWindow,
                                                         const trevance::TargetRangeInfo& targetRangeInfo)
    : CTargetRangeSheetController(QStringLiteral("TargetRangeSheet"), parentWindow, targetRangeInfo)
{
}

CTargetRangeSheetController::CTargetRangeSheetController(const QString& windowNibName, QWidget* parentWindow,
                                                         const trevance::TargetRangeInfo& targetRangeInfo)
    : CSheetController(windowNibName, parentWindow), mTargetRangeInfo(targetRangeInfo)
{
}

CTargetRangeSheetController::~CTargetRangeSheetController() = default;

std::optional<trevance::TargetRangeInfo> CTargetRangeSheetController::targetRangeInfoFromValue(const QVariant& value)
{
    // The exact type is required because QVariant::value gives a default-constructed info on a
    // mismatch, which would look like a real range of 3 to 5 active days.
    if (value.metaType() != QMetaType::fromType<trevance::TargetRangeInfo>())
        return std::nullopt;
    return value.value<trevance::TargetRangeInfo>();
}

platform::NibOutlets CTargetRangeSheetController::sheetOutlets()
{
    return {platform::outlet(QStringLiteral("mActiveSwitch"), mActiveSwitch),
            platform::outlet(QStringLiteral("mRangeForm"), mRangeForm),
            platform::outlet(QStringLiteral("mMinDaysCell"), mMinDaysCell),
            platform::outlet(QStringLiteral("mMaxDaysCell"), mMaxDaysCell)};
}

void CTargetRangeSheetController::windowDidLoad()
{
    mMinDaysCell->setText(QString::number(mTargetRangeInfo.minimumDays));
    mMaxDaysCell->setText(QString::number(mTargetRangeInfo.maximumDays));
    // The switch must be set before the sync, which takes the enabled state from it.
    SetBoolSwitchState(mActiveSwitch, mTargetRangeInfo.active);
    syncFormToActiveSwitch();
}

void CTargetRangeSheetController::syncFormToActiveSwitch()
{
    const bool active = GetBoolSwitchState(mActiveSwitch);
    mRangeForm->setEnabled(active);
    mMinDaysCell->setEnabled(active);
    mMaxDaysCell->setEnabled(active);
}

void CTargetRangeSheetController::activeAction()
{
    syncFormToActiveSwitch();
}

void CTargetRangeSheetController::cellAction()
{
    normalizeCells();
}

void CTargetRangeSheetController::normalizeCells()
{
    normalizeCell(mMinDaysCell);
    normalizeCell(mMaxDaysCell);
}

bool CTargetRangeSheetController::validateCells()
{
    // Raises low numbers before the test, so a minimum of 0 is accepted as 1 instead of being
    // refused.
    normalizeCells();
    const int minimum = cellValue(mMinDaysCell);
    const int maximum = cellValue(mMaxDaysCell);
    // 5 and 1000 pass; 7 and 5 fail on the order, and 5 and 1001 on the upper bound. Nothing is
    // swapped or lowered to make a range fit.
    return 1 <= minimum && minimum <= maximum && maximum <= static_cast<int>(sMaximumDays);
}

std::optional<QVariant> CTargetRangeSheetController::value()
{
    if (!sheet() || !validateCells())
        return std::nullopt;
    // The casts to unsigned cannot wrap, since validateCells has just shown both numbers to be at
    // least 1.
    const trevance::TargetRangeInfo info{static_cast<unsigned>(cellValue(mMinDaysCell)),
                                         static_cast<unsigned>(cellValue(mMaxDaysCell)),
                                         GetBoolSwitchState(mActiveSwitch)};
    return QVariant::fromValue(info);
}
