/*
 * Runs sheets on a parent window and checks how each way of ending them reaches the end callback.
 * ScriptedSheet returns a value chosen by the test and exposes the dialog's widgets, which
 * perform() then clicks or types into. OK asks for the value: with one the sheet ends and passes
 * it on, without one it beeps and stays open. Every kind of cancel ends the sheet with an empty
 * optional and does not ask. The remaining tests cover one sheet per window, the parent going
 * away, and a callback that deletes its controller.
 */
#include "kelmora_kit/controls/CSheetController.h"

#include "platform/services/Beep.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

// SheetPanel.ui (tests/kelmora_kit/resources): the dialog "sheet" with a line edit "mField", a
// Cancel button sending cancelAction and a default OK button sending okAction.

namespace {

// A sheet whose value the test decides.
class ScriptedSheet : public CSheetController {
    Q_OBJECT
public:
    explicit ScriptedSheet(QWidget* parent) : CSheetController(QStringLiteral("SheetPanel"), parent) {}

    std::optional<QVariant> value() override
    {
        // Counted so that a test can tell a cancel, which must not ask, from an OK that was
        // refused.
        ++valueRequests;
        return nextValue;
    }

    // Empty makes OK fail; a QVariant lets it end the sheet.
    std::optional<QVariant> nextValue;
    int valueRequests = 0;
    QLineEdit* mField = nullptr;
    QPushButton* mOKButton = nullptr;
    QPushButton* mCancelButton = nullptr;

protected:
    // Ties the three pointers to the dialog's widgets by name. They are null until the sheet has
    // been loaded, so use them only after that.
    platform::NibOutlets sheetOutlets() override
    {
        return {platform::outlet(QStringLiteral("mField"), mField),
                platform::outlet(QStringLiteral("mOKButton"), mOKButton),
                platform::outlet(QStringLiteral("mCancelButton"), mCancelButton)};
    }
};

struct Ending {
    // Empty for a cancel, otherwise the value given with OK.
    std::optional<QVariant> value;
};

class SheetControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.setGeometry(100, 80, 600, 400);
        // The menu bar pushes the content top below the window top, which the test of the sheet's
        // position relies on.
        parent.menuBar()->addMenu(QStringLiteral("File"));
        parentButton = new QPushButton(QStringLiteral("Parent"), &parent);
        parent.setCentralWidget(parentButton);
        QObject::connect(parentButton, &QPushButton::clicked, [this] { ++parentClicks; });
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    }

    // Runs the sheet, recording each end.
    bool run(ScriptedSheet& sheet)
    {
        return sheet.runWithEndTarget([this](std::optional<QVariant> value) { endings.push_back({value}); });
    }

    QMainWindow parent;
    QPushButton* parentButton = nullptr;
    int parentClicks = 0;
    std::vector<Ending> endings;
    platform::ScopedBeepCounter beeps;
};

enum class Gesture { OK, Return, Cancel, Escape, CloseButton };

// The sheet must be loaded. With a callback that deletes the controller, the sheet is gone once
// the event returns, so nothing may use it after the switch.
void perform(ScriptedSheet& sheet, Gesture gesture)
{
    switch (gesture) {
    case Gesture::OK:
        QTest::mouseClick(sheet.mOKButton, Qt::LeftButton);
        break;
    case Gesture::Return:
        // Return goes to the text field, not to OK: the dialog has to pass it on to its default
        // button.
        QTest::keyClick(sheet.mField, Qt::Key_Return);
        break;
    case Gesture::Cancel:
        QTest::mouseClick(sheet.mCancelButton, Qt::LeftButton);
        break;
    case Gesture::Escape:
        QTest::keyClick(sheet.mField, Qt::Key_Escape);
        break;
    case Gesture::CloseButton:
        sheet.sheet()->close();
        break;
    }
}

TEST_F(SheetControllerTest, EachGestureEndsTheSheetAsTheContractSays)
{
    struct Case {
        const char* name;
        std::optional<QVariant> value;
        Gesture gesture;
        bool ends;                             // the callback runs once
        std::optional<QVariant> expectedValue; // what it hears; nothing for cancel
        int beeps;
        bool valueAsked;
    };
    const QVariant payload(QStringLiteral("payload"));
    const Case cases[] = {
        {"OK with a value", payload, Gesture::OK, true, payload, 0, true},
        {"Return with a value", payload, Gesture::Return, true, payload, 0, true},
        {"Cancel with a value", payload, Gesture::Cancel, true, std::nullopt, 0, false},
        {"Escape with a value", payload, Gesture::Escape, true, std::nullopt, 0, false},
        {"close button with a value", payload, Gesture::CloseButton, true, std::nullopt, 0, false},
        {"OK without a value", std::nullopt, Gesture::OK, false, std::nullopt, 1, true},
        {"Return without a value", std::nullopt, Gesture::Return, false, std::nullopt, 1, true},
        {"Cancel without a value", std::nullopt, Gesture::Cancel, true, std::nullopt, 0, false},
        {"Escape without a value", std::nullopt, Gesture::Escape, true, std::nullopt, 0, false},
        {"close button without a value", std::nullopt, Gesture::CloseButton, true, std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endings.clear();
        // The counter lives as long as the fixture, so each case has to clear it.
        beeps.reset();
        ScriptedSheet sheet(&parent);
        sheet.nextValue = c.value;
        ASSERT_TRUE(run(sheet));
        ASSERT_TRUE(sheet.sheet()->isVisible());
        sheet.mField->setFocus();
        perform(sheet, c.gesture);
        // Checked right after the gesture without running the event loop, so the callback has to
        // run within the gesture.
        ASSERT_EQ(endings.size(), c.ends ? 1u : 0u);
        if (c.ends) {
            ASSERT_EQ(endings[0].value.has_value(), c.expectedValue.has_value());
            if (c.expectedValue) {
                EXPECT_EQ(endings[0].value->toString(), c.expectedValue->toString());
            }
        }
        EXPECT_EQ(sheet.sheet()->isVisible(), !c.ends);
        EXPECT_EQ(sheet.isRunning(), !c.ends);
        EXPECT_EQ(beeps.count(), c.beeps);
        // Only whether the value was asked for matters, not how often.
        EXPECT_EQ(sheet.valueRequests > 0, c.valueAsked);
        // A sheet left open ends with Cancel, so that the next case finds the parent free.
        sheet.cancelAction();
        EXPECT_EQ(CSheetController::sheetControllerForWindow(&parent), nullptr);
    }
}

TEST_F(SheetControllerTest, TheBaseValueIsAnEmptyValueNotACancel)
{
    CSheetController sheet(QStringLiteral("SheetPanel"), &parent);
    // The outer optional tells whether the callback ran, the inner one whether it was OK or
    // cancel. With one layer, a callback never called would look like a cancel.
    std::optional<std::optional<QVariant>> heard;
    ASSERT_TRUE(sheet.runWithEndTarget([&](std::optional<QVariant> value) { heard = value; }));
    sheet.okAction();
    ASSERT_TRUE(heard.has_value());
    ASSERT_TRUE(heard->has_value());
    // The base class answers OK with an invalid QVariant inside a filled optional, so a sheet
    // without a value of its own can still end with OK.
    EXPECT_FALSE((*heard)->isValid());
}

TEST_F(SheetControllerTest, TheSheetIsWindowModalAndHangsCentredFromTheParentsContentTop)
{
    ScriptedSheet sheet(&parent);
    ASSERT_TRUE(run(sheet));
    QDialog* shown = sheet.sheet();
    EXPECT_EQ(shown->windowModality(), Qt::WindowModal);
    EXPECT_EQ(shown->parentWidget(), &parent);
    const QRect frame = parent.geometry();
    // With the parent at y 80, the sheet starts at 80 plus the height of the menu bar.
    EXPECT_EQ(shown->frameGeometry().top(), frame.top() + parent.menuBar()->height());
    // One pixel of difference is allowed, since halving an odd width rounds.
    EXPECT_LE(std::abs(shown->frameGeometry().center().x() - frame.center().x()), 1);
    sheet.cancelAction();
}

TEST_F(SheetControllerTest, TheParentTakesNoInputWhileTheSheetIsUp)
{
    const QPoint buttonCentre = parentButton->mapTo(&parent, parentButton->rect().center());
    ScriptedSheet sheet(&parent);
    ASSERT_TRUE(run(sheet));
    // Sent to the window instead of the button, so that Qt's blocking of input by a modal dialog
    // takes part.
    QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, {}, buttonCentre);
    QTest::keyClick(parent.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(parentClicks, 0);
    EXPECT_TRUE(sheet.isRunning());
    sheet.cancelAction();
    // The same click now works, which shows that the point does lie on the button and the earlier
    // one was blocked.
    QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, {}, buttonCentre);
    EXPECT_EQ(parentClicks, 1);
}

TEST_F(SheetControllerTest, ASecondSheetOnTheSameWindowBeepsAndRunsNothing)
{
    ScriptedSheet first(&parent);
    ASSERT_TRUE(run(first));
    ScriptedSheet second(&parent);
    int secondEnds = 0;
    EXPECT_FALSE(second.runWithEndTarget([&](std::optional<QVariant>) { ++secondEnds; }));
    EXPECT_EQ(beeps.count(), 1);
    // The refusal comes before the nib is loaded, so a refused sheet costs no dialog.
    EXPECT_FALSE(second.isSheetLoaded());
    EXPECT_FALSE(second.isRunning());
    EXPECT_EQ(CSheetController::sheetControllerForWindow(&parent), &first);
    // The first sheet runs on; running it again is refused too.
    EXPECT_FALSE(run(first));
    EXPECT_EQ(beeps.count(), 2);
    first.cancelAction();
    EXPECT_EQ(secondEnds, 0);
    // The refused second run of the first sheet must not replace or add a callback: its end is
    // recorded once.
    ASSERT_EQ(endings.size(), 1u);
    // With the window free again the second sheet runs.
    EXPECT_TRUE(run(second));
    second.cancelAction();
    EXPECT_EQ(endings.size(), 2u);
}

TEST_F(SheetControllerTest, HidingOrClosingTheParentCancelsTheSheetFirst)
{
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close" : "hide");
        endings.clear();
        // The previous round left the parent hidden.
        parent.show();
        ScriptedSheet sheet(&parent);
        // With a value ready, an empty ending proves that the sheet was cancelled and not
        // accepted.
        sheet.nextValue = QVariant(1);
        ASSERT_TRUE(run(sheet));
        if (closing)
            parent.close();
        else
            parent.hide();
        // The callback must have run by the time hide() or close() returns.
        ASSERT_EQ(endings.size(), 1u);
        EXPECT_FALSE(endings[0].value.has_value());
        EXPECT_FALSE(sheet.isRunning());
        EXPECT_FALSE(sheet.sheet()->isVisible());
    }
}

TEST_F(SheetControllerTest, AParentDestroyedWhileShownCancelsTheSheet)
{
    auto other = std::make_unique<QWidget>();
    other->show();
    // The sheet is on the stack and still questioned after its window is gone, so the window must
    // not own the controller.
    ScriptedSheet sheet(other.get());
    ASSERT_TRUE(run(sheet));
    other.reset();
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_FALSE(endings[0].value.has_value());
    EXPECT_FALSE(sheet.isRunning());
}

// The controller disappears inside its own callback, so the code that calls it must not touch the
// controller afterwards. Each way of ending is tried, as each can reach the callback through a
// different event.
TEST_F(SheetControllerTest, TheEndCallbackMayDeleteTheController)
{
    for (const Gesture gesture : {Gesture::OK, Gesture::Cancel, Gesture::Escape, Gesture::CloseButton}) {
        auto* sheet = new ScriptedSheet(&parent);
        sheet->nextValue = QVariant(7);
        QPointer<QDialog> dialog = sheet->sheet();
        int ends = 0;
        ASSERT_TRUE(sheet->runWithEndTarget([&](std::optional<QVariant>) {
            ++ends;
            delete sheet;
        }));
        sheet->mField->setFocus();
        perform(*sheet, gesture);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(CSheetController::sheetControllerForWindow(&parent), nullptr);
        // The dialog goes later, with the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
    }
}

TEST_F(SheetControllerTest, AMissingNibBeepsAndRunsNothing)
{
    CSheetController sheet(QStringLiteral("NoSuchSheet"), &parent);
    int ends = 0;
    EXPECT_FALSE(sheet.runWithEndTarget([&](std::optional<QVariant>) { ++ends; }));
    EXPECT_EQ(beeps.count(), 1);
    // A failed load must not leave the window marked as having a sheet, or later sheets on it
    // would be refused.
    EXPECT_EQ(CSheetController::sheetControllerForWindow(&parent), nullptr);
    EXPECT_EQ(ends, 0);
}

} // namespace

#include "CSheetControllerTest.moc"
