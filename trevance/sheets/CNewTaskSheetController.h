#pragma once

#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "trevance/sheets/CTargetRangeSheetController.h"

class CDatePickerControl;
class QLineEdit;

// The sheet in which the user makes a task: its name, its start day (in the user's short date
// format) and its target range. Its value is the target range info, as the target-range sheet
// gives it; OK also refuses (beeps, stays open) a start day beyond what a document can hold.
// The name and the day are read from the controller.
class CNewTaskSheetController : public CTargetRangeSheetController {
    Q_OBJECT
public:
    CNewTaskSheetController(QWidget* parentWindow, const trevance::TargetRangeInfo& targetRangeInfo,
                            const QString& taskName, const CFixedDate& startDate);
    ~CNewTaskSheetController() override;

    // The name cell's text (it may be empty).
    QString taskName() const;
    // The day the date picker shows.
    CFixedDate startDate() const;

    std::optional<QVariant> value() override;

    QLineEdit* taskNameCell() const { return mTaskNameCell; }
    CDatePickerControl* startDatePickerControl() const { return mStartDatePickerControl; }

protected:
    platform::NibOutlets sheetOutlets() override;
    void windowDidLoad() override;

private:
    QString mTaskName;
    CFixedDate mStartDate;
    QLineEdit* mTaskNameCell = nullptr;
    CDatePickerControl* mStartDatePickerControl = nullptr;
};
