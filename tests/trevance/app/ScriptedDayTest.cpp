// A day with Trevance as a new user has it, through the windows, their menus, sheets, mouse and
// keys on the offscreen platform: the launch, a new document, three tasks, completions, a target
// range, a rename, a drag with its undo and redo, a sort, a switch, Save As and Quit; then a
// relaunch that brings it all back.
#include "kelmora_kit/cocoa/system/COfferHelp.h"
#include "kelmora_kit/controls/CDatePickerControl.h"
#include "platform/actions/MenuAction.h"
#include "platform/actions/ResponderChain.h"
#include "platform/defaults/ScopedStandardUserDefaults.h"
#include "platform/services/Beep.h"
#include "tests/support/DragPlayer.h"
#include "tests/trevance/DocumentTestSupport.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/app/CAppController.h"
#include "trevance/sheets/CNewTaskSheetController.h"
#include "trevance/sheets/CTargetRangeSheetController.h"
#include "trevance/views/CMainGridView.h"
#include "trevance/views/CTasksGridView.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

namespace {

using trevance::TargetRangeInfo;

std::string describe(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class ScriptedDayTest : public doctest::TrevanceDocumentFixture {
protected:
    static inline const CFixedDate kYesterday = kToday.addDays(-1);
    // The first task started some weeks ago: enough days for today to stand well inside the grid.
    static inline const CFixedDate kFirstStart{2006, 11, 26};
    static inline const CFixedDate kRangeDay = kToday.addDays(-4);

    void TearDown() override
    {
        platform::ResponderChain::setApplicationController(nullptr);
        app.reset();
        doctest::TrevanceDocumentFixture::TearDown();
    }

    // The application starts as it does in main.
    void launch()
    {
        app = std::make_unique<CAppController>(controller);
        CAppController::registerDefaults();
        platform::ResponderChain::setApplicationController(app.get());
        app->applicationDidFinishLaunching({});
        // The help offer comes from the event loop.
        QCoreApplication::processEvents();
    }

    // Shows the menu as a click on its title does (its items are validated) and picks the item;
    // false when the item is disabled.
    static bool choose(QWidget* window, const QString& menuTitle, const QString& itemTitle)
    {
        QMenu* menu = nullptr;
        for (QAction* title : static_cast<QMainWindow*>(window)->menuBar()->actions())
            if (title->menu() && title->text() == menuTitle)
                menu = title->menu();
        if (!menu) {
            ADD_FAILURE() << "no menu " << menuTitle.toStdString();
            return false;
        }
        emit menu->aboutToShow();
        for (QAction* item : menu->actions()) {
            auto* row = qobject_cast<platform::MenuAction*>(item);
            if (!row || row->title() != itemTitle)
                continue;
            if (!row->isEnabled())
                return false;
            row->trigger();
            emit menu->aboutToHide();
            platform::UndoManager::closeEventGroups();
            // The event loop goes on: what the command left for it (layout, scrolling) runs.
            QCoreApplication::processEvents();
            return true;
        }
        ADD_FAILURE() << "no item " << itemTitle.toStdString() << " in " << menuTitle.toStdString();
        return false;
    }
    static bool choose(QWidget* window, const char* menuTitle, const char* itemTitle)
    {
        return choose(window, QString::fromUtf8(menuTitle), QString::fromUtf8(itemTitle));
    }
    // Whether the menu shows the item checked.
    static bool checked(QWidget* window, const char* itemTitle)
    {
        for (platform::MenuAction* row : window->findChildren<platform::MenuAction*>())
            if (row->title() == QString::fromUtf8(itemTitle)) {
                row->validate();
                return row->isChecked();
            }
        ADD_FAILURE() << "no item " << itemTitle;
        return false;
    }

    // A click of the left button on a widget of a window, through the window's event queue.
    static void clickAt(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* top = widget->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, modifiers, widget->mapTo(top, local));
        platform::UndoManager::closeEventGroups();
    }
    static void click(QWidget* widget) { clickAt(widget, widget->rect().center()); }
    // Selects a line edit's text as a user does (a click, then Ctrl+A) and types over it.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        click(field);
        ASSERT_EQ(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    static bool waitUntilActive(QWidget* window)
    {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }
    // A sheet has ended. The window manager gives the focus back to its window; the offscreen
    // platform has none, so the test does it.
    void sheetEnded()
    {
        flushDeletes();
        if (QApplication::activeWindow() != window)
            window->activateWindow();
        EXPECT_TRUE(waitUntilActive(window));
    }
    static void press(QWidget* window, Qt::Key key)
    {
        QTest::keyClick(window->windowHandle(), key);
        platform::UndoManager::closeEventGroups();
    }

    CDocument* documentNamed(const QString& name) const
    {
        for (platform::Document* document : controller.documents())
            if (document->displayName() == name)
                return static_cast<CDocument*>(document);
        return nullptr;
    }

    // The day cells of the window's document.
    CMainGridView* grid() const
    {
        CMainGridView* cells = window->findChild<CMainGridView*>();
        EXPECT_NE(cells, nullptr);
        return cells;
    }
    unsigned column(const CFixedDate& day) const { return static_cast<unsigned>(document->model().columnForDate(day)); }
    // The centre of a day cell in the day cells' coordinates, which the user can see.
    QPoint cellCentre(unsigned row, const CFixedDate& day) const
    {
        QCoreApplication::processEvents();
        const int side = static_cast<int>(CGridView::columnWidth());
        const QPoint centre(static_cast<int>(column(day)) * side + side / 2, static_cast<int>(row) * side + side / 2);
        EXPECT_TRUE(grid()->visibleRegion().contains(centre))
            << "row " << row << " " << day.description().toStdString();
        return centre;
    }
    // The task column and the centre of a row's name, which the user can see.
    CTasksGridView* tasksColumn() const
    {
        CTasksGridView* tasks = window->findChild<CTasksGridView*>();
        EXPECT_NE(tasks, nullptr);
        return tasks;
    }
    QPoint namePoint(unsigned row) const
    {
        QCoreApplication::processEvents();
        const int side = static_cast<int>(CGridView::rowHeight());
        const QPoint point(40, static_cast<int>(row) * side + side / 2);
        EXPECT_TRUE(tasksColumn()->visibleRegion().contains(point)) << "row " << row;
        return point;
    }
    // Today's column stands two thirds across the visible days: two thirds of the whole columns
    // shown precede it.
    void expectTodayTwoThirdsAcross() const
    {
        QCoreApplication::processEvents();
        const int side = static_cast<int>(CGridView::columnWidth());
        const QRect visible = grid()->visibleRegion().boundingRect();
        const int shown = visible.width() / side;
        const int today = static_cast<int>(column(kToday)) * side;
        EXPECT_GT(shown, 6);
        EXPECT_EQ(today - visible.left(), shown * 2 / 3 * side)
            << "today at " << today << ", days shown from " << visible.left() << ", " << shown << " columns";
    }
    void clickCell(unsigned row, const CFixedDate& day, Qt::KeyboardModifiers modifiers = {})
    {
        clickAt(grid(), cellCentre(row, day), modifiers);
    }
    void doubleClickCell(unsigned row, const CFixedDate& day)
    {
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, grid()->mapTo(window, cellCentre(row, day)));
        platform::UndoManager::closeEventGroups();
    }

    // Task > New Task…: the sheet with the name, a start day (typed field by field when given)
    // and a target range; then OK.
    void makeTask(const QString& name, const std::optional<CFixedDate>& start, const TargetRangeInfo& range)
    {
        ASSERT_TRUE(choose(window, "Task", "New Task\u2026"));
        CNewTaskSheetController* sheet = document->newTaskSheetController();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(waitUntilActive(sheet->sheet()));
        EXPECT_EQ(sheet->startDate(), kToday) << "the sheet proposes today";
        typeInto(sheet->taskNameCell(), name);
        if (start) {
            // The short date of C.UTF-8: month / day / two-digit year.
            CDatePickerControl* picker = sheet->startDatePickerControl();
            const struct {
                int field;
                QString typed;
            } fields[] = {{0, QString::number(start->month())},
                          {2, QString::number(start->day())},
                          {4, QStringLiteral("%1").arg(start->year() % 100, 2, 10, QLatin1Char('0'))}};
            for (const auto& f : fields) {
                clickAt(picker, picker->cellRectAtIndex(f.field).center());
                ASSERT_NE(picker->fieldEditor(), nullptr);
                QTest::keyClicks(picker->fieldEditor(), f.typed);
            }
        }
        typeInto(sheet->minDaysCell(), QString::number(range.minimumDays));
        typeInto(sheet->maxDaysCell(), QString::number(range.maximumDays));
        click(sheet->sheet()->findChild<QPushButton*>(QStringLiteral("mOKButton")));
        sheetEnded();
        EXPECT_EQ(document->newTaskSheetController(), nullptr) << "the sheet ended";
    }

    // Task > New or Edit Target Range… on the selected cell, the range typed in, then OK.
    void runTargetRangeSheet(const char* item, const TargetRangeInfo& expectedFirst, const TargetRangeInfo& entered)
    {
        ASSERT_TRUE(choose(window, "Task", item));
        CTargetRangeSheetController* sheet = document->windowController()->targetRangeSheetController();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(waitUntilActive(sheet->sheet()));
        EXPECT_EQ(sheet->minDaysCell()->text(), QString::number(expectedFirst.minimumDays));
        EXPECT_EQ(sheet->maxDaysCell()->text(), QString::number(expectedFirst.maximumDays));
        typeInto(sheet->minDaysCell(), QString::number(entered.minimumDays));
        typeInto(sheet->maxDaysCell(), QString::number(entered.maximumDays));
        click(sheet->sheet()->findChild<QPushButton*>(QStringLiteral("mOKButton")));
        sheetEnded();
        EXPECT_EQ(document->windowController()->targetRangeSheetController(), nullptr);
    }

    CTask& task(unsigned row) const { return *document->model().taskAtIndex(row); }

    // What the model holds, as copies, to compare with what a relaunch reads.
    static std::unique_ptr<CModel> copyOf(const CModel& model)
    {
        auto copy = std::make_unique<CModel>();
        for (unsigned row = 0; row < model.rowCount(); ++row)
            copy->addTask(std::shared_ptr<CTask>(model.taskAtIndex(row)->copy()));
        if (copy->showCountdownPast() != model.showCountdownPast())
            copy->toggleCountdownPast();
        if (copy->showCountdownPresent() != model.showCountdownPresent())
            copy->toggleCountdownPresent();
        if (copy->showCountdownFuture() != model.showCountdownFuture())
            copy->toggleCountdownFuture();
        return copy;
    }

    // Quit has ended the application: the next launch reads the preferences from their files.
    void endApplication()
    {
        flushDeletes();
        platform::ResponderChain::setApplicationController(nullptr);
        app.reset();
        ASSERT_TRUE(preferences.synchronize());
        document = nullptr;
        window = nullptr;
    }
    // The document a launch reopened, shown and active.
    void takeReopenedDocument(const QString& path)
    {
        ASSERT_EQ(controller.documents().size(), 1) << "the saved document, and no untitled one";
        document = static_cast<CDocument*>(controller.documents().first());
        EXPECT_EQ(document->fileName(), path);
        window = windowOf(document);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The Edit menu's Undo item as the menu shows it.
    QString undoTitle() const
    {
        for (platform::MenuAction* row : window->findChildren<platform::MenuAction*>())
            if (row->actionName() == QLatin1String("undo")) {
                row->validate();
                return row->title();
            }
        return QString();
    }

    static QByteArray fileContents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<CAppController> app;
    CDocument* document = nullptr;
    QWidget* window = nullptr;
    platform::ScopedBeepCounter beeps;
};

TEST_F(ScriptedDayTest, ADayOfUseComesBackWholeAfterARelaunch)
{
    // The launch: an untitled window and, once, the offer of online help, declined.
    alerts.enqueueButton(QStringLiteral("No"));
    launch();
    ASSERT_EQ(controller.documents().size(), 1);
    CDocument* first = documentNamed(QStringLiteral("Untitled"));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(alerts.presentationCount(), 1u);
    EXPECT_EQ(alerts.last().alert.title, QStringLiteral("Help Available"));
    EXPECT_TRUE(preferences.boolForKey(kHelpOfferedKey));
    ASSERT_TRUE(QTest::qWaitForWindowActive(windowOf(first)));

    // File > New.
    ASSERT_TRUE(choose(windowOf(first), "File", "New"));
    document = documentNamed(QStringLiteral("Untitled 2"));
    ASSERT_NE(document, nullptr);
    window = windowOf(document);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // Three tasks through the new-task sheet.
    makeTask(QStringLiteral("Water the plants"), kFirstStart, {3, 5, true});
    makeTask(QStringLiteral("Read"), std::nullopt, {1, 2, true});
    makeTask(QStringLiteral("Floss"), std::nullopt, {2, 3, true});
    ASSERT_EQ(taskNames(document), (QStringList{"Water the plants", "Read", "Floss"}));
    EXPECT_EQ(task(0).startDate(), kFirstStart);
    EXPECT_EQ(task(1).startDate(), kToday);
    EXPECT_EQ(task(1).targetRangeInfoApplicableToDate(kToday), (TargetRangeInfo{1, 2, true}));
    EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("New Task"));
    EXPECT_TRUE(document->isDocumentEdited());

    // Go > Today shows today's column, which the first task's start moved.
    ASSERT_TRUE(choose(window, "Go", "Today"));
    EXPECT_EQ(document->windowController()->selectedCellColumn(), document->model().columnForDate(kToday));
    expectTodayTwoThirdsAcross();

    // Completions: the second click of a double click, a click and Space, an Alt-click, and an
    // Alt-click taken back by another.
    doubleClickCell(0, kToday);
    clickCell(0, kYesterday);
    press(window, Qt::Key_Space);
    clickCell(2, kToday, Qt::AltModifier);
    clickCell(1, kToday, Qt::AltModifier);
    clickCell(1, kToday, Qt::AltModifier);
    EXPECT_TRUE(task(0).completionForDate(kToday));
    EXPECT_TRUE(task(0).completionForDate(kYesterday));
    EXPECT_FALSE(task(0).completionForDate(kToday.addDays(-2)));
    EXPECT_FALSE(task(1).completionForDate(kToday));
    EXPECT_TRUE(task(2).completionForDate(kToday));
    EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("Toggle Completion"));

    // A target range from a past day, added and then edited.
    clickCell(0, kRangeDay);
    runTargetRangeSheet("New Target Range\u2026", {3, 5, true}, {2, 4, true});
    EXPECT_EQ(task(0).targetRangeInfoForDate(kRangeDay), (TargetRangeInfo{2, 4, true}));
    runTargetRangeSheet("Edit Target Range\u2026", {2, 4, true}, {4, 6, true});
    EXPECT_EQ(task(0).targetRangeInfoForDate(kRangeDay), (TargetRangeInfo{4, 6, true}));
    EXPECT_EQ(task(0).targetRangeInfoApplicableToDate(kToday), (TargetRangeInfo{4, 6, true}));
    EXPECT_EQ(task(0).targetRangeInfoForDate(kFirstStart), (TargetRangeInfo{3, 5, true})) << "the first range stays";
    EXPECT_EQ(task(0).targetRanges().size(), 2u);
    EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("Edit Target Range"));

    // A rename in place: a click on the name, Return, the new name typed over the old, Return.
    CTasksGridView* tasks = tasksColumn();
    clickAt(tasks, namePoint(1));
    EXPECT_EQ(document->windowController()->rowSelection(), CDocumentWindowController::RowSelection{1});
    press(window, Qt::Key_Return);
    ASSERT_TRUE(tasks->isRenaming());
    QLineEdit* editor = tasks->fieldEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("Read"));
    QTest::keyClicks(editor, QStringLiteral("Stretch"));
    QTest::keyClick(editor, Qt::Key_Return);
    platform::UndoManager::closeEventGroups();
    EXPECT_FALSE(tasks->isRenaming());
    EXPECT_EQ(QApplication::focusWidget(), tasks) << "the column has the focus again";
    EXPECT_EQ(taskNames(document), (QStringList{"Water the plants", "Stretch", "Floss"}));
    EXPECT_EQ(undoTitle(), QStringLiteral("Undo Rename Task"));

    // Rows 1 and 2 dragged below row 3: a click, a Shift-click, then a press and a move past the
    // drag threshold; the drag ends on the boundary below the last row.
    clickAt(tasks, namePoint(0));
    clickAt(tasks, namePoint(1), Qt::ShiftModifier);
    ASSERT_EQ(document->windowController()->rowSelection(), (CDocumentWindowController::RowSelection{0, 1}));
    const int side = static_cast<int>(CGridView::rowHeight());
    const QPoint pressed = tasks->mapTo(window, namePoint(0));
    const QPoint moved = pressed + QPoint(0, 6);
    const QPoint belowTheRows = tasks->mapTo(window, QPoint(40, 3 * side - side / 4));
    testsupport::DragPlayer player;
    player.setPath(window, {moved, tasks->mapTo(window, namePoint(2)), belowTheRows});
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, pressed);
    QTest::mouseMove(window->windowHandle(), moved);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, belowTheRows);
    platform::UndoManager::closeEventGroups();
    EXPECT_EQ(player.dragCount(), 1);
    EXPECT_EQ(player.lastResult(), Qt::MoveAction);
    EXPECT_EQ(taskNames(document), (QStringList{"Floss", "Water the plants", "Stretch"}));
    EXPECT_EQ(undoTitle(), QStringLiteral("Undo Move Task"));
    ASSERT_TRUE(choose(window, "Edit", "Undo Move Task"));
    EXPECT_EQ(taskNames(document), (QStringList{"Water the plants", "Stretch", "Floss"}));
    ASSERT_TRUE(choose(window, "Edit", "Redo Move Task"));
    EXPECT_EQ(taskNames(document), (QStringList{"Floss", "Water the plants", "Stretch"}));
    EXPECT_TRUE(task(1).completionForDate(kYesterday)) << "the records move with their task";
    EXPECT_EQ(task(1).targetRangeInfoForDate(kRangeDay), (TargetRangeInfo{4, 6, true}));

    // Sort by Name; then a countdown switch, which adds no step.
    ASSERT_TRUE(choose(window, "Task", "Sort by Name"));
    EXPECT_EQ(taskNames(document), (QStringList{"Floss", "Stretch", "Water the plants"}));
    EXPECT_EQ(undoTitle(), QStringLiteral("Undo Sort by Name"));
    EXPECT_FALSE(checked(window, "Countdown on Past Days"));
    ASSERT_TRUE(choose(window, "View", "Countdown on Past Days"));
    EXPECT_TRUE(document->model().showCountdownPast());
    EXPECT_TRUE(checked(window, "Countdown on Past Days"));
    EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("Sort by Name"));

    // File > Save As…, then the window moved and resized.
    panels.answerSave(inFolder(QStringLiteral("Day")));
    ASSERT_TRUE(choose(window, "File", "Save As\u2026"));
    const QString path = inFolder(QStringLiteral("Day.trevance"));
    ASSERT_EQ(document->fileName(), path);
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(document->displayName(), QStringLiteral("Day.trevance"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Day.trevance")))
        << window->windowTitle().toStdString();
    // Within the offscreen platform's 800 x 600 screen, where a restored frame is kept.
    const QRect frame(60, 50, 700, 440);
    window->setGeometry(frame);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->geometry(), frame) << describe(window->geometry());
    const std::unique_ptr<CModel> expected = copyOf(document->model());
    const QByteArray saved = fileContents(path);
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_EQ(beeps.count(), 0) << "nothing refused all day";

    // File > Quit: nothing to ask about; the file is remembered.
    QSignalSpy approved(&controller, &platform::DocumentController::quitApproved);
    const std::size_t alertsBeforeQuit = alerts.presentationCount();
    ASSERT_TRUE(choose(window, "File", "Quit"));
    ASSERT_EQ(approved.count(), 1);
    EXPECT_EQ(alerts.presentationCount(), alertsBeforeQuit) << "no question at quit";
    EXPECT_TRUE(controller.documents().isEmpty());
    endApplication();
    EXPECT_EQ(fileContents(path), saved) << "a clean document is not written at quit";

    // The relaunch reads the preferences from their files, as a new process does.
    platform::UserDefaults relaunched{
        {preferencesFolder.path(), QStringLiteral("com.zorvane.Trevance"), QStringLiteral("testhost")}};
    platform::ScopedStandardUserDefaults relaunchedScope{relaunched};
    const QVariantList remembered = relaunched.arrayForKey(CAppController::kRememberedDocumentsKey);
    ASSERT_EQ(remembered.size(), 1) << "the untitled document is not remembered";
    EXPECT_EQ(remembered.first().toMap().value(QStringLiteral("Path")).toString(), path);
    launch();
    EXPECT_EQ(alerts.presentationCount(), alertsBeforeQuit) << "help is offered once";
    takeReopenedDocument(path);
    EXPECT_TRUE(doctest::sameModel(*expected, document->model()));
    EXPECT_EQ(taskNames(document), (QStringList{"Floss", "Stretch", "Water the plants"}));
    EXPECT_EQ(task(2).targetRangeInfoForDate(kRangeDay), (TargetRangeInfo{4, 6, true}));
    EXPECT_TRUE(task(2).completionForDate(kYesterday));
    EXPECT_TRUE(document->model().showCountdownPast());
    EXPECT_TRUE(checked(window, "Countdown on Past Days"));
    EXPECT_EQ(window->geometry(), frame) << describe(window->geometry());
    EXPECT_EQ(document->windowController()->selectedCellRow(), 0) << "today's cell is selected";
    EXPECT_EQ(document->windowController()->selectedCellColumn(), document->model().columnForDate(kToday));
    expectTodayTwoThirdsAcross();
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_EQ(fileContents(path), saved);
    EXPECT_EQ(beeps.count(), 0);
}

// An evening: the day's document is saved, then one more completion; Quit asks about it. Cancel
// keeps everything open; Save writes it, and the next launch shows it.
TEST_F(ScriptedDayTest, QuitAsksAboutTheLastChangeAndSavesIt)
{
    alerts.enqueueButton(QStringLiteral("No"));
    launch();
    document = documentNamed(QStringLiteral("Untitled"));
    ASSERT_NE(document, nullptr);
    window = windowOf(document);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    makeTask(QStringLiteral("Stretch"), kFirstStart, {3, 5, true});
    panels.answerSave(inFolder(QStringLiteral("Evening")));
    ASSERT_TRUE(choose(window, "File", "Save As\u2026"));
    const QString path = document->fileName();
    ASSERT_EQ(path, inFolder(QStringLiteral("Evening.trevance")));
    const QByteArray saved = fileContents(path);

    // Today's cell, from the Go menu, and Space.
    ASSERT_TRUE(choose(window, "Go", "Today"));
    press(window, Qt::Key_Space);
    ASSERT_TRUE(task(0).completionForDate(kToday));
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(undoTitle(), QStringLiteral("Undo Toggle Completion"));

    QSignalSpy approved(&controller, &platform::DocumentController::quitApproved);
    QSignalSpy cancelled(&controller, &platform::DocumentController::quitCancelled);
    const std::size_t alertsBeforeQuit = alerts.presentationCount();
    alerts.enqueueButton(QStringLiteral("Cancel"));
    ASSERT_TRUE(choose(window, "File", "Quit"));
    ASSERT_EQ(alerts.presentationCount(), alertsBeforeQuit + 1);
    EXPECT_TRUE(alerts.last().alert.title.contains(QLatin1String("Evening.trevance")))
        << alerts.last().alert.title.toStdString();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(approved.count(), 0);
    ASSERT_EQ(controller.documents().size(), 1) << "Cancel keeps the document open";
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(fileContents(path), saved);

    alerts.enqueueButton(QStringLiteral("Save"));
    ASSERT_TRUE(choose(window, "File", "Quit"));
    ASSERT_EQ(approved.count(), 1);
    EXPECT_TRUE(controller.documents().isEmpty());
    EXPECT_NE(fileContents(path), saved) << "saved at quit";
    endApplication();

    platform::UserDefaults relaunched{
        {preferencesFolder.path(), QStringLiteral("com.zorvane.Trevance"), QStringLiteral("testhost")}};
    platform::ScopedStandardUserDefaults relaunchedScope{relaunched};
    launch();
    takeReopenedDocument(path);
    EXPECT_EQ(taskNames(document), QStringList{QStringLiteral("Stretch")});
    EXPECT_TRUE(task(0).completionForDate(kToday));
    EXPECT_FALSE(task(0).completionForDate(kYesterday));
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(beeps.count(), 0);
}

} // namespace
