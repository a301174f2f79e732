#pragma once

#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "kelmora_kit/controls/CSheetController.h"

class CDatePickerControl;

// The sheet in which the user changes tasks' start day. Its value is the CFixedDate the picker
// shows; OK refuses (beeps, stays open) a day beyond what a document can hold.
class CTaskStartDateSheetController : public CSheetController {
    Q_OBJECT
public:
    CTaskStartDateSheetController(QWidget* parentWindow, const CFixedDate& date);
    ~CTaskStartDateSheetController() override;

    std::optional<QVariant> value() override;
    // The day a sheet's value holds; nothing for a value of another kind.
    static std::optional<CFixedDate> startDateFromValue(const QVariant& value);

    CDatePickerControl* startDatePickerControl() const { return mStartDatePickerControl; }

protected:
    platform::NibOutlets sheetOutlets() override;
    void windowDidLoad() override;

private:
    CFixedDate mStartDate;
    CDatePickerControl* mStartDatePickerControl = nullptr;
};
