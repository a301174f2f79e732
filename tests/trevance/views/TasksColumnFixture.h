/*
 * Lets tests drive the task column with real mouse and key events without the full document
 * window. ColumnWindow stands in as the controller's document view and passes its calls to two
 * grids; TasksColumnFixture builds a document with five tasks, opens such a window on it and takes
 * it apart again. Requests that make no sense in this small window do nothing.
 */
#pragma once

// A task column in a window of its own, served by a document's window controller: the column in
// its clip view at the left, the day cells at the right, and a small document view that forwards
// the controller's requests to them.
#include "platform/actions/ResponderChain.h"
#include "platform/undo/UndoManager.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/views/CClipView.h"
#include "trevance/views/CMainGridView.h"
#include "trevance/views/CTasksClipView.h"
#include "trevance/views/CTasksGridView.h"
#include "trevance/views/DocumentViewOperations.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <memory>

namespace columntest {

// Serves as the controller's view through DocumentViewOperations. The layout is fixed: the column
// takes x from 0 to 150 and the cells the 400 pixels after it. Both clips are children of the
// window, so Qt deletes them with it.
class ColumnWindow : public QWidget, public trevance::DocumentViewOperations {
public:
    static constexpr int kColumnWidth = 150;
    static constexpr int kClipHeight = 200;

    ColumnWindow()
    {
        resize(kColumnWidth + 400, kClipHeight);
        clip = new CTasksClipView(this);
        clip->setGeometry(0, 0, kColumnWidth, kClipHeight);
        column = new CTasksGridView;
        clip->setDocumentView(column);
        cellsClip = new CClipView(this);
        cellsClip->setGeometry(kColumnWidth, 0, 400, kClipHeight);
        cells = new CMainGridView;
        cellsClip->setDocumentView(cells);
    }

    // Sizes the grids to the model.
    void layoutGrids()
    {
        // Both grids get the height computed by the column, which keeps their rows level with each
        // other.
        const int rows = static_cast<int>(column->heightForRows());
        column->resize(kColumnWidth, rows);
        cells->resize(static_cast<int>(cells->widthForColumns()), rows);
    }

    void setController(CDocumentWindowController* controller) override
    {
        column->setController(controller);
        cells->setController(controller);
        // Comes after both grids have the new controller, because their sizes follow from its
        // model.
        layoutGrids();
    }
    // Renaming a task is the only state that counts as busy here.
    bool isBusy() const override { return column->isRenaming(); }
    void abortRename() override { column->abortRename(); }
    void finishRename() override { column->finishRename(); }
    void initiateRenameForSelectedRow() override { column->initiateRenameForSelectedRow(); }
    void setMainGridViewNeedsDisplay() override { cells->update(); }
    void cellSelectionChangedWithOldRowOldColumn(unsigned, unsigned) override
    {
        // The old row and column are ignored; both grids are repainted whole.
        cells->update();
        column->update();
    }
    void mainGridChangedInRow(unsigned) override
    {
        // The row is ignored too: a change may alter the number of rows or columns, so everything
        // is sized again before repainting.
        layoutGrids();
        cells->update();
        column->update();
    }
    void taskNameChangedForRow(unsigned) override { column->update(); }
    void rowSelectionChanged() override { column->update(); }
    void revealRow(unsigned row) override
    {
        // kNoUnsignedIndex stands for no row, which has no rectangle to scroll to.
        if (row != trevance::kNoUnsignedIndex)
            clip->scrollRectToVisible(column->rectForRowIndex(row));
    }
    void revealRowColumn(unsigned row, unsigned) override { revealRow(row); }
    void revealColumn(unsigned) override {}
    void displayColumn(unsigned) override {}
    void scrollToY(float y) override { clip->scrollToPoint(NSMakePoint(0, y)); }
    void makeMainViewFirstResponder() override { cells->setFocus(Qt::OtherFocusReason); }
    void makeTasksViewFirstResponder() override { column->setFocus(Qt::OtherFocusReason); }
    void setHorizontalSplitterToIdeal() override {}
    void setVerticalSplitterToIdeal() override {}
    // Answers with the size of the frame it was given, so no other size is proposed.
    NSSize idealWindowSizeForDefaultFrame(const NSRect& frame) override { return frame.size; }

    CTasksClipView* clip = nullptr;
    CTasksGridView* column = nullptr;
    CClipView* cellsClip = nullptr;
    CMainGridView* cells = nullptr;
};

class TasksColumnFixture : public doctest::TrevanceDocumentFixture {
protected:
    void SetUp() override
    {
        doctest::TrevanceDocumentFixture::SetUp();
        document = makeNew();
        ASSERT_NE(document, nullptr);
        addTasks(document, {"Alpha", "Bravo", "Charlie", "Delta", "Echo"});
        // Adding the tasks may leave undo actions; clearing them lets a test see only its own.
        undo().removeAllActions();
        // The tasks already exist at this point, so the grids are laid out with their rows.
        host = openColumnWindow(document);
        column = host->column;
        side = static_cast<int>(CGridView::rowHeight());
        // The held-button state of QTest carries over between tests.
        QTest::mouseRelease(windowHandle(), Qt::LeftButton, {}, QPoint(host->width() - 2, host->height() - 2));
    }

    void TearDown() override
    {
        for (Shown& shown : windows) {
            // The controller must let go of its view before the window is destroyed, or it would
            // keep a dangling pointer. The QPointer is null if the controller has gone already,
            // and then there is nothing to detach.
            if (shown.controller)
                shown.controller->setDocumentView(nullptr);
            shown.window.reset();
        }
        // The base class tears down last, after the windows that use its documents.
        doctest::TrevanceDocumentFixture::TearDown();
    }

    // A column window for the document's controller, shown and active.
    ColumnWindow* openColumnWindow(CDocument* owner)
    {
        auto window = std::make_unique<ColumnWindow>();
        CDocumentWindowController& controller = *owner->windowController();
        controller.setDocumentView(window.get());
        window->setController(&controller);
        platform::ResponderChain::setWindowResponders(window.get(), &controller, owner);
        window->show();
        window->activateWindow();
        // EXPECT, not ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The vector takes ownership. The returned pointer stays good when the vector grows,
        // because only the unique_ptr moves, not the window.
        windows.push_back({std::move(window), &controller});
        return windows.back().window.get();
    }

    CDocumentWindowController& windowController() const { return *document->windowController(); }
    CModel& model() const { return document->model(); }
    platform::UndoManager& undo() const { return *document->undoManager(); }

    // A point of the column's row, x from its left edge, in the window's coordinates.
    QPoint rowPoint(unsigned row, int x, ColumnWindow* window = nullptr) const
    {
        ColumnWindow* shown = window ? window : host;
        // Aims at the middle of the row's height: with a side of 20, row 2 gives y = 2 * 20 + 10 =
        // 50 in the column, which mapTo turns into window coordinates.
        return shown->column->mapTo(shown, QPoint(x, static_cast<int>(row) * side + side / 2));
    }
    QWindow* windowHandle(ColumnWindow* window = nullptr) const { return (window ? window : host)->windowHandle(); }

    void select(std::initializer_list<unsigned> rows)
    {
        windowController().setRowSelection(CDocumentWindowController::RowSelection(rows));
    }

    CDocument* document = nullptr;
    // Points into windows, so it is valid only until TearDown.
    ColumnWindow* host = nullptr;
    CTasksGridView* column = nullptr;
    int side = 0;
    struct Shown {
        std::unique_ptr<ColumnWindow> window;
        QPointer<CDocumentWindowController> controller;
    };
    std::vector<Shown> windows;
};

} // namespace columntest
