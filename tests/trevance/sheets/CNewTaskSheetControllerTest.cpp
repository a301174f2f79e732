/*
 * Drives the new task sheet with key and mouse events, first alone and then through the menu
 * action of a document. The fixture shows a parent window, run() opens the sheet on it, and the
 * result lands in endings: a value for OK, an empty optional for Cancel. Refused input beeps, adds
 * no ending and leaves the sheet open. The name and start day are read from the controller, the
 * range from the value of the ending.
 */
#include "trevance/sheets/CNewTaskSheetController.h"

#include "kelmora_kit/controls/CDatePickerControl.h"
#include "platform/actions/ResponderChain.h"
#include "platform/services/Beep.h"
#include "tests/support/TypeInto.h"
#include "tests/trevance/TodayFixture.h"
#include "tests/trevance/TrevanceDocumentFixture.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using testsupport::typeInto;

// The picker's cells in C.UTF-8's short date: month, "/", day, "/", two-digit year.
constexpr int kMonthField = 0, kDayField = 2, kYearField = 4;

class NewTaskSheetTest : public TodayFixture {
protected:
    void SetUp() override
    {
        TodayFixture::SetUp();
        parent.setGeometry(100, 100, 500, 360);
        parent.show();
        // Focus follows the active window, so nothing is typed until the parent has become it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    }

    CNewTaskSheetController& run(const CFixedDate& start, const trevance::TargetRangeInfo& info = {3, 5, true})
    {
        // This replaces the sheet of an earlier run, so a reference returned before is no longer
        // valid.
        sheet.emplace(&parent, info, QStringLiteral("Untitled Task"), start);
        EXPECT_TRUE(sheet->runWithEndTarget([this](std::optional<QVariant> value) { endings.push_back(value); }));
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == sheet->sheet(); }));
        return *sheet;
    }

    void typeIntoField(int field, const char* text)
    {
        CDatePickerControl* picker = sheet->startDatePickerControl();
        picker->editField(field);
        // The digits are left in the open field editor. A test that needs them in the date has to
        // end the edit, for instance with Return, Tab or OK.
        QTest::keyClicks(picker->fieldEditor(), text);
    }

    void clickOK()
    {
        QPushButton* ok = sheet->sheet()->findChild<QPushButton*>(QStringLiteral("mOKButton"));
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    // Declared before sheet, so it is destroyed after the sheet that was opened on it.
    QMainWindow parent;
    std::optional<CNewTaskSheetController> sheet;
    std::vector<std::optional<QVariant>> endings;
    platform::ScopedBeepCounter beeps;
};

TEST_F(NewTaskSheetTest, ReturnsNameStartDayAndRange)
{
    CNewTaskSheetController& shown = run(kToday);
    EXPECT_EQ(shown.taskNameCell()->text(), QStringLiteral("Untitled Task"));
    CDatePickerControl* picker = shown.startDatePickerControl();
    // Cells 1 and 3 hold the separators. Today is 10 January 2007 here, the base of the dates
    // expected below.
    EXPECT_EQ(picker->cellTextAtIndex(kMonthField) + picker->cellTextAtIndex(1) + picker->cellTextAtIndex(kDayField)
                  + picker->cellTextAtIndex(3) + picker->cellTextAtIndex(kYearField),
              QStringLiteral("01/10/07"));
    typeInto(shown.taskNameCell(), QStringLiteral("Read"));
    typeIntoField(kDayField, "12");
    typeInto(shown.minDaysCell(), QStringLiteral("6"));
    typeInto(shown.maxDaysCell(), QStringLiteral("5"));

    // 6 and 5: a beep, and the sheet stays.
    clickOK();
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_TRUE(endings.empty());
    EXPECT_TRUE(shown.sheet()->isVisible());

    typeInto(shown.maxDaysCell(), QStringLiteral("8"));
    clickOK();
    ASSERT_EQ(endings.size(), 1u);
    ASSERT_TRUE(endings[0].has_value());
    const std::optional<trevance::TargetRangeInfo> info =
        CTargetRangeSheetController::targetRangeInfoFromValue(*endings[0]);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->minimumDays, 6u);
    EXPECT_EQ(info->maximumDays, 8u);
    // The flag was not edited; it comes through from the {3, 5, true} the sheet was opened with.
    EXPECT_TRUE(info->active);
    EXPECT_EQ(shown.taskName(), QStringLiteral("Read"));
    EXPECT_EQ(shown.startDate(), CFixedDate(2007, 1, 12));
}

TEST_F(NewTaskSheetTest, ReturnInTheEditedFieldEndsItAndConfirms)
{
    CNewTaskSheetController& shown = run(kToday);
    typeIntoField(kMonthField, "3");
    // One key press has to do two things: take the 3 into the date, turning 10 January into 10
    // March, and confirm the sheet. It may confirm only once, hence the exact count of endings.
    QTest::keyClick(shown.startDatePickerControl()->fieldEditor(), Qt::Key_Return);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_TRUE(endings[0].has_value());
    EXPECT_EQ(shown.startDate(), CFixedDate(2007, 3, 10));
}

TEST_F(NewTaskSheetTest, CancelGivesNothing)
{
    run(kToday);
    QTest::mouseClick(sheet->sheet()->findChild<QPushButton*>(QStringLiteral("mCancelButton")), Qt::LeftButton);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_FALSE(endings[0].has_value());
}

TEST_F(NewTaskSheetTest, AStartIn1998ComesBackUnchanged)
{
    CNewTaskSheetController& shown = run(CFixedDate(1998, 3, 14));
    EXPECT_EQ(shown.startDatePickerControl()->cellTextAtIndex(kYearField), QStringLiteral("98"));
    // An edit of another field and a step of the year keep the century.
    typeIntoField(kDayField, "15");
    // Tab takes in the 15 and moves on to the year, where Up and Down go to 99 and back to 98. The
    // cell shows two digits only, so the century has to come from the date behind it.
    QTest::keyClick(shown.startDatePickerControl()->fieldEditor(), Qt::Key_Tab);
    QTest::keyClick(shown.startDatePickerControl()->fieldEditor(), Qt::Key_Up);
    QTest::keyClick(shown.startDatePickerControl()->fieldEditor(), Qt::Key_Down);
    clickOK();
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(shown.startDate(), CFixedDate(1998, 3, 15));
}

TEST_F(NewTaskSheetTest, AStartDayBeyondTheDocumentLimitsIsRefused)
{
    // A task covers at most 36600 days, up to 120 after today; it starts at most 36600 after.
    const struct {
        CFixedDate day;
        bool accepted;
    } cases[] = {
        {CFixedDate::fixedDateWithDate(kToday.date().addDays(-(36600 - 120))), true},
        {CFixedDate::fixedDateWithDate(kToday.date().addDays(-(36600 - 120) - 1)), false},
        {CFixedDate::fixedDateWithDate(kToday.date().addDays(36600)), true},
        {CFixedDate::fixedDateWithDate(kToday.date().addDays(36601)), false},
        {CFixedDate(1850, 1, 1), false},
    };
    // A start 36480 days before today plus the 120 days after make exactly 36600; one day earlier
    // makes 36601 and is refused. Ahead of today 36600 is the last day accepted. The year 1850
    // lies some 57000 days back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.description().toStdString());
        // Endings and beeps belong to the fixture and outlast one case, so both start afresh.
        endings.clear();
        beeps.reset();
        CNewTaskSheetController& shown = run(c.day);
        clickOK();
        if (c.accepted) {
            ASSERT_EQ(endings.size(), 1u);
            EXPECT_TRUE(endings[0].has_value());
            EXPECT_EQ(shown.startDate(), c.day);
            continue;
        }
        EXPECT_EQ(beeps.count(), 1);
        EXPECT_TRUE(endings.empty());
        EXPECT_TRUE(shown.sheet()->isVisible());
        // A refused sheet is still open and has to be closed before the next case opens its own.
        // Whatever ending this adds is cleared at the top of the loop.
        shown.cancelAction();
    }
}

class NewTaskCommandTest : public doctest::TrevanceDocumentFixture {};

TEST_F(NewTaskCommandTest, TheMenuMakesATaskThroughTheSheetUndoneAndRedone)
{
    CDocument* document = makeNew();
    ASSERT_NE(document, nullptr);
    QWidget* window = windowOf(document);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::ResponderChain::sendAction(QStringLiteral("newTask"), nullptr, window);
    // This pointer is good only while the sheet is open: after OK the document gives null, as
    // checked below.
    CNewTaskSheetController* shown = document->newTaskSheetController();
    ASSERT_NE(shown, nullptr);
    // Opening the sheet makes no task yet; the row appears after OK.
    EXPECT_EQ(document->model().rowCount(), 0u);
    EXPECT_EQ(shown->taskName(), QStringLiteral("Untitled Task"));
    EXPECT_EQ(shown->startDate(), kToday);

    shown->taskNameCell()->setText(QStringLiteral("Stretch"));
    shown->startDatePickerControl()->editField(kDayField);
    // The 3 is still in the open field editor when okAction runs, so okAction has to end the edit
    // first for the start to become 3 January.
    QTest::keyClicks(shown->startDatePickerControl()->fieldEditor(), "3");
    command([&] { shown->okAction(); });
    ASSERT_EQ(document->model().rowCount(), 1u);
    EXPECT_EQ(document->model().taskAtIndex(0)->name(), QStringLiteral("Stretch"));
    EXPECT_EQ(document->model().taskAtIndex(0)->startDate(), CFixedDate(2007, 1, 3));
    EXPECT_EQ(document->newTaskSheetController(), nullptr);
    EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("New Task"));

    // One undo takes back the whole task, and one redo restores it with its name and start day.
    command([&] { document->undoManager()->undo(); });
    EXPECT_EQ(document->model().rowCount(), 0u);
    command([&] { document->undoManager()->redo(); });
    ASSERT_EQ(document->model().rowCount(), 1u);
    EXPECT_EQ(document->model().taskAtIndex(0)->name(), QStringLiteral("Stretch"));
    EXPECT_EQ(document->model().taskAtIndex(0)->startDate(), CFixedDate(2007, 1, 3));

    // Cancelled, the sheet makes nothing.
    platform::ResponderChain::sendAction(QStringLiteral("newTask"), nullptr, window);
    ASSERT_NE(document->newTaskSheetController(), nullptr);
    command([&] { document->newTaskSheetController()->cancelAction(); });
    EXPECT_EQ(document->model().rowCount(), 1u);
    flushDeletes();
}

} // namespace
