/*
 * Follows a calendar day through the start date sheet: the day given, the text shown and the day
 * handed back. The fixture's run opens a sheet and records its ends, shown reads the picker and
 * endedDay decodes a single end. TZ belongs to the whole process, so the time zone tests run their
 * checks in child processes that report by exit code. The command test at the end opens the sheet
 * from a document instead, and looks at the selected task, its neighbour and the undo manager.
 */
#include "trevance/sheets/CTaskStartDateSheetController.h"

#include "kelmora_kit/controls/CDatePickerControl.h"
#include "platform/actions/ResponderChain.h"
#include "platform/services/Beep.h"
#include "platform/undo/UndoManager.h"
#include "tests/trevance/TodayFixture.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/document/CDocument.h"
#include "trevance/document/CDocumentWindowController.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

class StartDateSheetTest : public TodayFixture {
protected:
    void SetUp() override
    {
        // This override hides the base's SetUp and gtest calls just the final one, so the base's
        // part has to be run from here, first.
        TodayFixture::SetUp();
        parent.setGeometry(100, 100, 400, 200);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    }

    CTaskStartDateSheetController& run(const CFixedDate& day)
    {
        // Ends the life of an earlier controller, so references from a previous run are dead from
        // here on.
        sheet.emplace(&parent, day);
        EXPECT_TRUE(sheet->runWithEndTarget([this](std::optional<QVariant> value) { endings.push_back(value); }));
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == sheet->sheet(); }));
        return *sheet;
    }

    // The picker's text, its cells joined.
    QString shown() const
    {
        QString text;
        const CDatePickerControl* picker = sheet->startDatePickerControl();
        // Nothing is put between the cells, so the slashes in the expected texts are cells too.
        // That is why the month is field 0 and the day field 2.
        for (int i = 0; i < picker->cellCount(); ++i)
            text += picker->cellTextAtIndex(i);
        return text;
    }

    std::optional<CFixedDate> endedDay() const
    {
        // Nothing is returned for no end, for more than one and for a cancel, and also when the
        // value holds no date. A test that runs the sheet twice has to clear the list in between.
        if (endings.size() != 1 || !endings[0])
            return std::nullopt;
        return CTaskStartDateSheetController::startDateFromValue(*endings[0]);
    }

    QMainWindow parent;
    std::optional<CTaskStartDateSheetController> sheet;
    std::vector<std::optional<QVariant>> endings;
    platform::ScopedBeepCounter beeps;
};

TEST_F(StartDateSheetTest, ReturnsTheDayShownAfterAnEdit)
{
    CTaskStartDateSheetController& running = run(CFixedDate(1998, 3, 14));
    EXPECT_EQ(shown(), QStringLiteral("03/14/98"));
    CDatePickerControl* picker = running.startDatePickerControl();
    // Typing 12 replaces the month 03, Tab goes on to the day and Up raises 14 to 15, so OK gives
    // 12/15/98.
    picker->editField(0);
    QTest::keyClicks(picker->fieldEditor(), "12");
    QTest::keyClick(picker->fieldEditor(), Qt::Key_Tab);
    QTest::keyClick(picker->fieldEditor(), Qt::Key_Up);
    QTest::mouseClick(running.sheet()->findChild<QPushButton*>(QStringLiteral("mOKButton")), Qt::LeftButton);
    EXPECT_EQ(endedDay(), CFixedDate(1998, 12, 15));
}

TEST_F(StartDateSheetTest, DaysBeyondTheDocumentLimitsAreRefused)
{
    CTaskStartDateSheetController& running = run(CFixedDate(1850, 6, 1));
    // The refusal leaves the sheet running, which is why the cancel below can still end it and
    // give the single entry.
    running.okAction();
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_TRUE(endings.empty());
    running.cancelAction();
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_FALSE(endings[0].has_value());
    EXPECT_FALSE(CTaskStartDateSheetController::startDateFromValue(QVariant(3)).has_value());
}

// The day comes back as shown whatever the zone: each zone in a process of its own. São Paulo's
// 2018-11-04 began at 01:00 (no midnight); Kiritimati is 14 hours ahead, Pago Pago 11 behind.
TEST_F(StartDateSheetTest, TheDayShownInFourTimeZones)
{
    const struct {
        const char* zone;
        CFixedDate day;
        const char* text;
    } cases[] = {
        {"UTC", CFixedDate(2007, 1, 10), "01/10/07"},
        {"Pacific/Kiritimati", CFixedDate(2007, 1, 10), "01/10/07"},
        {"Pacific/Pago_Pago", CFixedDate(2007, 1, 10), "01/10/07"},
        {"America/Sao_Paulo", CFixedDate(2018, 11, 4), "11/04/18"},
        {"America/Sao_Paulo", CFixedDate(1998, 10, 11), "10/11/98"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // Runs in the child process. tzset makes the C library take up the new TZ, and both calls
        // come before the sheet is built, so that its conversions already use the zone.
        const auto check = [&] {
            ::setenv("TZ", c.zone, 1);
            ::tzset();
            CTaskStartDateSheetController& running = run(c.day);
            if (shown() != QString::fromLatin1(c.text)) {
                // The exit code tells which half failed, 1 for the text shown and 2 for the day
                // handed back; the message on stderr gives the value found.
                std::fprintf(stderr, "shown %s\n", qPrintable(shown()));
                std::exit(1);
            }
            running.okAction();
            if (endedDay() != c.day) {
                std::fprintf(stderr, "ended %s\n", endedDay() ? qPrintable(endedDay()->description()) : "nothing");
                std::exit(2);
            }
            // A statement in EXPECT_EXIT has to end its process: returning from it counts as a
            // failure even if every check passed.
            std::exit(0);
        };
        // What the child does to the sheet and the list stays in the child, so the next case
        // starts with an empty list without clearing it.
        EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
    }
}

// Kiritimati skipped 1994-12-31: a sheet for that day, or a typed 31, shows the day after it.
TEST_F(StartDateSheetTest, ADayTheZoneSkippedBecomesTheDayAfter)
{
    const auto check = [&] {
        ::setenv("TZ", "Pacific/Kiritimati", 1);
        ::tzset();
        CTaskStartDateSheetController& running = run(CFixedDate(1994, 12, 31));
        if (shown() != QStringLiteral("01/01/95"))
            std::exit(1);
        running.cancelAction();
        // The cancel above left an entry. With it still there, endedDay would find two and return
        // nothing.
        endings.clear();
        CTaskStartDateSheetController& again = run(CFixedDate(1994, 12, 30));
        CDatePickerControl* picker = again.startDatePickerControl();
        picker->editField(2);
        // No Tab follows the typing, so the 31 has to count while its field is still being edited.
        QTest::keyClicks(picker->fieldEditor(), "31");
        again.okAction();
        if (endedDay() != CFixedDate(1995, 1, 1)) {
            std::fprintf(stderr, "ended %s\n", endedDay() ? qPrintable(endedDay()->description()) : "nothing");
            std::exit(2);
        }
        std::exit(0);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

class StartDateCommandTest : public doctest::TrevanceDocumentFixture {};

// Task > Change Start Date... runs the sheet over the window with the earliest start of the
// selected tasks; its OK changes them as one step, its Cancel changes nothing.
TEST_F(StartDateCommandTest, TheMenuChangesTheSelectedTasksThroughTheSheet)
{
    CDocument* document = makeNew();
    ASSERT_NE(document, nullptr);
    QWidget* window = windowOf(document);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    addTasks(document, {"Walk", "Read"});
    // Selects just "Walk". "Read" stays unselected to show that the change leaves other tasks
    // alone.
    document->windowController()->setRowSelection({0});

    platform::ResponderChain::sendAction(QStringLiteral("changeTaskStartDate"), nullptr, window);
    CTaskStartDateSheetController* shown = document->taskStartDateSheetController();
    ASSERT_NE(shown, nullptr);
    CDatePickerControl* picker = shown->startDatePickerControl();
    constexpr int kDayField = 2;
    picker->editField(kDayField);
    // Replaces the day alone. Month and year stay those of the start the sheet was opened with,
    // which makes 2007-01-03.
    QTest::keyClicks(picker->fieldEditor(), "3");
    command([&] { shown->okAction(); });
    // The document holds the controller just while the sheet runs, so the pointer in shown is not
    // used after this.
    EXPECT_EQ(document->taskStartDateSheetController(), nullptr);
    EXPECT_EQ(document->model().taskAtIndex(0)->startDate(), CFixedDate(2007, 1, 3));
    EXPECT_EQ(document->model().taskAtIndex(1)->startDate(), kToday);
    EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("Change Start Date"));
    command([&] { document->undoManager()->undo(); });
    EXPECT_EQ(document->model().taskAtIndex(0)->startDate(), kToday);

    platform::ResponderChain::sendAction(QStringLiteral("changeTaskStartDate"), nullptr, window);
    ASSERT_NE(document->taskStartDateSheetController(), nullptr);
    command([&] { document->taskStartDateSheetController()->cancelAction(); });
    EXPECT_EQ(document->model().taskAtIndex(0)->startDate(), kToday);
    // Nothing was registered: the undone change is still there to redo.
    EXPECT_TRUE(document->undoManager()->canRedo());
    flushDeletes();
}

} // namespace
