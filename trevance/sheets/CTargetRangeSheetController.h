#pragma once

#include "kelmora_kit/controls/CSheetController.h"
#include "trevance/model/TargetRangeInfo.h"

#include <optional>

class QAbstractButton;
class QFrame;
class QLineEdit;

// The sheet in which the user enters a target range: the minimum and maximum days, and whether
// the range is active. Its value is a trevance::TargetRangeInfo; OK refuses (beeps, stays open) unless
// 1 <= minimum <= maximum <= 1000, also while the range is inactive. The numbers are read as the
// platform reads a string's integer value ("abc" is 0, "12abc" 12); a number below 1 becomes 1
// when its field ends editing or OK is pressed.
class CTargetRangeSheetController : public CSheetController {
    Q_OBJECT
public:
    static constexpr unsigned sMaximumDays = 1000;

    CTargetRangeSheetController(QWidget* parentWindow, const trevance::TargetRangeInfo& targetRangeInfo);
    CTargetRangeSheetController(const QString& windowNibName, QWidget* parentWindow,
                                const trevance::TargetRangeInfo& targetRangeInfo);
    ~CTargetRangeSheetController() override;

    const trevance::TargetRangeInfo& targetRangeInfo() const { return mTargetRangeInfo; }

    // The info a sheet's value holds; nothing for a value of another kind.
    static std::optional<trevance::TargetRangeInfo> targetRangeInfoFromValue(const QVariant& value);

    void syncFormToActiveSwitch();
    Q_INVOKABLE void activeAction();
    Q_INVOKABLE void cellAction();
    void normalizeCells();
    bool validateCells();
    // The entered trevance::TargetRangeInfo, or nothing while validateCells fails.
    std::optional<QVariant> value() override;

    QAbstractButton* activeSwitch() const { return mActiveSwitch; }
    QFrame* rangeForm() const { return mRangeForm; }
    QLineEdit* minDaysCell() const { return mMinDaysCell; }
    QLineEdit* maxDaysCell() const { return mMaxDaysCell; }

protected:
    platform::NibOutlets sheetOutlets() override;
    void windowDidLoad() override;

private:
    trevance::TargetRangeInfo mTargetRangeInfo;
    QAbstractButton* mActiveSwitch = nullptr;
    QFrame* mRangeForm = nullptr;
    QLineEdit* mMinDaysCell = nullptr;
    QLineEdit* mMaxDaysCell = nullptr;
};
