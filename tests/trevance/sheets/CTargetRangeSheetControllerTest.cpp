/*
 * Drives the target range sheet as a user would, with typed text, clicks and keys, and checks what
 * reaches its end callback. The fixture's run builds a new controller over a shown parent window,
 * waits for the sheet to become active and collects the ends in a list, so that no end, an end
 * with nothing and an end with a value can be told apart. A refused OK shows as one beep, an empty
 * list and a sheet still visible. The last test needs no window, as it reads values straight from
 * variants.
 */
#include "trevance/sheets/CTargetRangeSheetController.h"

#include "platform/services/Beep.h"
#include "tests/support/TypeInto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using testsupport::typeInto;

class TargetRangeSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.setGeometry(100, 100, 500, 300);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    }

    // Runs a sheet pre-filled with info, recording its ends.
    CTargetRangeSheetController& run(const trevance::TargetRangeInfo& info)
    {
        // Destroys the controller of an earlier run before building the new one, so a reference
        // returned by that run must not be used after this line.
        sheet.emplace(&parent, info);
        // EXPECT rather than ASSERT, here and below: the fatal form returns without a value and
        // does not compile in a function that has a result.
        EXPECT_TRUE(sheet->runWithEndTarget([this](std::optional<QVariant> value) { endings.push_back(value); }));
        // (A transient window counts as active while its parent is: wait for the sheet itself.)
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == sheet->sheet(); }));
        return *sheet;
    }

    // Clicks the switch's box.
    static void clickSwitch(CTargetRangeSheetController& shown)
    {
        QAbstractButton* box = shown.activeSwitch();
        // By default mouseClick aims at the widget's centre; this point is 8 pixels from the left
        // edge at half the height.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    QPushButton* button(const char* name) { return sheet->sheet()->findChild<QPushButton*>(QString::fromLatin1(name)); }

    // Declared before the sheet and so destroyed after it: the controller goes while its parent
    // window still exists.
    QMainWindow parent;
    std::optional<CTargetRangeSheetController> sheet;
    // One entry for each call of the end callback. An entry without a value is a cancel; an empty
    // list means the sheet has not ended.
    std::vector<std::optional<QVariant>> endings;
    platform::ScopedBeepCounter beeps;
};

TEST_F(TargetRangeSheetTest, ShowsTheInfoItWasGiven)
{
    for (const trevance::TargetRangeInfo& info :
         {trevance::TargetRangeInfo{3, 5, true}, trevance::TargetRangeInfo{7, 9, false}}) {
        SCOPED_TRACE(info.active ? "active" : "inactive");
        CTargetRangeSheetController& shown = run(info);
        EXPECT_EQ(shown.minDaysCell()->text(), QString::number(info.minimumDays));
        EXPECT_EQ(shown.maxDaysCell()->text(), QString::number(info.maximumDays));
        EXPECT_EQ(shown.activeSwitch()->isChecked(), info.active);
        EXPECT_EQ(shown.minDaysCell()->isEnabled(), info.active);
        EXPECT_EQ(shown.maxDaysCell()->isEnabled(), info.active);
        shown.cancelAction();
    }
}

TEST_F(TargetRangeSheetTest, TypedNumbersAreCheckedWhenOKIsClicked)
{
    struct Case {
        const char* minimum;
        const char* maximum;
        bool switchOff;                              // the user clicks the active switch off first
        std::optional<trevance::TargetRangeInfo> ok; // nothing: OK beeps and the sheet stays
    };
    // The leading number counts: "12abc" is read as 12, while "abc" has none and ends as 1, just
    // as "0" does. 1000 is accepted and 1001 refused. Raising to 1 comes before the two are
    // compared, so 2 and -3 become 2 and 1 and are refused.
    const Case cases[] = {
        {"0", "5", false, trevance::TargetRangeInfo{1, 5, true}},
        {"6", "5", false, std::nullopt},
        {"3", "1001", false, std::nullopt},
        {"abc", "4", false, trevance::TargetRangeInfo{1, 4, true}},
        {"12abc", "1000", false, trevance::TargetRangeInfo{12, 1000, true}},
        {" 2", "-3", false, std::nullopt}, // -3 becomes 1, below the minimum
        {"1", "1", false, trevance::TargetRangeInfo{1, 1, true}},
        {"99999999999", "5", false, std::nullopt},
        {"4", "8", true, trevance::TargetRangeInfo{4, 8, false}},
        {"9", "8", true, std::nullopt}, // checked even while inactive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minimum) + " / " + c.maximum + (c.switchOff ? " off" : ""));
        // The fixture lives through the whole loop, so ends and beeps of the previous case must go
        // before the counts below mean anything.
        endings.clear();
        beeps.reset();
        CTargetRangeSheetController& shown = run(trevance::TargetRangeInfo{3, 5, true});
        typeInto(shown.minDaysCell(), QString::fromLatin1(c.minimum));
        typeInto(shown.maxDaysCell(), QString::fromLatin1(c.maximum));
        if (c.switchOff) {
            // The text typed before the click still counts once the fields are disabled: 4 and 8
            // come back as an inactive range of 4 to 8.
            clickSwitch(shown);
            EXPECT_FALSE(shown.minDaysCell()->isEnabled());
            EXPECT_FALSE(shown.maxDaysCell()->isEnabled());
            EXPECT_FALSE(shown.rangeForm()->isEnabled());
        }
        QTest::mouseClick(button("mOKButton"), Qt::LeftButton);
        if (c.ok) {
            ASSERT_EQ(endings.size(), 1u);
            ASSERT_TRUE(endings[0].has_value());
            // Both sides are optionals. A value that cannot be read gives nothing and fails here,
            // since c.ok holds a range in this branch.
            EXPECT_EQ(CTargetRangeSheetController::targetRangeInfoFromValue(*endings[0]), c.ok);
            EXPECT_FALSE(shown.sheet()->isVisible());
            EXPECT_EQ(beeps.count(), 0);
        } else {
            EXPECT_TRUE(endings.empty());
            EXPECT_TRUE(shown.sheet()->isVisible());
            EXPECT_EQ(beeps.count(), 1);
            // Cancel still closes it, with nothing.
            QTest::mouseClick(button("mCancelButton"), Qt::LeftButton);
            ASSERT_EQ(endings.size(), 1u);
            EXPECT_FALSE(endings[0].has_value());
            EXPECT_FALSE(shown.sheet()->isVisible());
        }
    }
}

TEST_F(TargetRangeSheetTest, ANumberBelowOneBecomesOneWhenItsFieldEndsEditing)
{
    CTargetRangeSheetController& shown = run(trevance::TargetRangeInfo{3, 5, true});
    typeInto(shown.minDaysCell(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), shown.minDaysCell());
    // Leaving the field is enough to turn the typed 0 into a visible 1; the empty list below shows
    // that this does not end the sheet.
    QTest::keyClick(shown.minDaysCell(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), shown.maxDaysCell());
    EXPECT_EQ(shown.minDaysCell()->text(), QStringLiteral("1"));
    EXPECT_TRUE(endings.empty());
    // Return in a field is OK.
    typeInto(shown.maxDaysCell(), QStringLiteral("2"));
    QTest::keyClick(shown.maxDaysCell(), Qt::Key_Return);
    ASSERT_EQ(endings.size(), 1u);
    ASSERT_TRUE(endings[0].has_value());
    EXPECT_EQ(CTargetRangeSheetController::targetRangeInfoFromValue(*endings[0]),
              (trevance::TargetRangeInfo{1, 2, true}));
}

TEST_F(TargetRangeSheetTest, TheSwitchEnablesTheFieldsBackAndEscapeCancels)
{
    CTargetRangeSheetController& shown = run(trevance::TargetRangeInfo{3, 5, false});
    EXPECT_FALSE(shown.minDaysCell()->isEnabled());
    clickSwitch(shown);
    EXPECT_TRUE(shown.minDaysCell()->isEnabled());
    EXPECT_TRUE(shown.maxDaysCell()->isEnabled());
    // The switch was already turned on, yet Escape hands back nothing: the change is dropped with
    // the sheet.
    QTest::keyClick(shown.minDaysCell(), Qt::Key_Escape);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_FALSE(endings[0].has_value());
}

TEST(CTargetRangeSheetController, OnlyATargetRangeValueReadsAsInfo)
{
    EXPECT_FALSE(CTargetRangeSheetController::targetRangeInfoFromValue(QVariant()).has_value());
    // An int is a valid variant of another type, so a test for validity alone would pass the line
    // above and fail this one.
    EXPECT_FALSE(CTargetRangeSheetController::targetRangeInfoFromValue(QVariant(3)).has_value());
    EXPECT_EQ(CTargetRangeSheetController::targetRangeInfoFromValue(
                  QVariant::fromValue(trevance::TargetRangeInfo{2, 4, false})),
              (trevance::TargetRangeInfo{2, 4, false}));
}

} // namespace
