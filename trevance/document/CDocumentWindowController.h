#pragma once

#include "platform/actions/ActionTarget.h"
#include "platform/document/WindowController.h"
#include "platform/geometry/NSGeometry.h"
#include "platform/graphics/Color.h"
#include "trevance/model/NoIndex.h"
#include "trevance/model/TargetRangeInfo.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <set>

class CDocument;
class CDocumentView;
namespace trevance {
class DocumentViewOperations;
}
class CFixedDate;
class CModel;
class CTargetRangeSheetController;
class QKeyEvent;
class QMimeData;

namespace platform {
class UndoManager;
} // namespace platform

// The controller of one document window. It owns the window's selection: either a set of
// selected task rows or one selected day cell, never both (either may be empty). It moves the
// cell selection by keys and by dates, answers the selection questions of menu validation and
// tells its document view what to redraw, reveal and focus.
//
// Rows are task indexes of the model, columns day indexes from its earliest date;
// trevance::kNoIndex (trevance::kNoUnsignedIndex where the index is unsigned) means no row or no
// column, and an unsigned index beyond the int range is none too. The selected cell is stored as
// kNoIndex/kNoIndex when none. The
// row selection only ever holds rows of the model: requests for other rows select nothing, so
// a document without tasks never has a selected row. The view may be null; the operations then
// only change the selection. Main thread only.
//
// The window comes from the nib "DocumentWindow" on the first window() request, which also
// restores the frame saved for the document's file and selects today's cell. Moving or resizing
// the window of a document with a file remembers its frame in the preferences.
class CDocumentWindowController : public platform::WindowController, public platform::ActionTarget {
    Q_OBJECT

public:
    using RowSelection = std::set<unsigned>;
    // Colour names of the model's cell and column infos to colours; none means "no fill".
    using ColorTable = std::map<QString, std::optional<platform::Color>>;

    explicit CDocumentWindowController(CModel& model, QObject* parent = nullptr);
    ~CDocumentWindowController() override;

    CModel& model() const { return mModel; }
    trevance::DocumentViewOperations* documentView() const { return mDocumentView; }
    // Does not call the view's setController; windowDidLoad does.
    void setDocumentView(trevance::DocumentViewOperations* view) { mDocumentView = view; }

    // Resets the cell selection, brings the model up to today, wires the view, sets the
    // splitters to their ideal positions and recomputes the grid size; then needsSetup is true.
    void windowDidLoad() override;
    // The window; the first request after windowDidLoad restores its frame and jumps to today.
    QWidget* window() override;
    // The document as the application's document; null without one.
    CDocument* trevanceDocument() const;
    // Names the newest undo step through the document.
    void setActionName(const QString& name);
    // Set by windowDidLoad until the first request for the window restores its frame and jumps
    // to today.
    bool needsSetup() const { return mNeedsSetup; }
    void setNeedsSetup(bool needsSetup) { mNeedsSetup = needsSetup; }

    // Forwarded to the view (false without one).
    bool isBusy() const;
    void setMainGridViewNeedsDisplay();
    void scrollToY(float y);
    void revealRow(unsigned row);
    void initiateRenameForSelectedRow();
    // Lets the model recompute its extent; it posts GridSizeChangedNotification.
    void controllerGridSizeChanged();

    // The application-wide colour table, built on first use.
    static const ColorTable& sharedColors();
    // The colour for a name: none for no fill and for a name the table lacks.
    static std::optional<platform::Color> sharedColorForName(const QString& name);
    // The colour for the name that `info` holds under `key`, e.g.
    // sharedColorInDictionaryForKey(cellInfo, &trevance::CellInfo::backgroundColor).
    template <typename Info>
    static std::optional<platform::Color> sharedColorInDictionaryForKey(const Info& info, QString Info::*key)
    {
        return sharedColorForName(info.*key);
    }

    // The selected cell.
    int selectedCellRow() const { return mSelectedCellRow; }
    int selectedCellColumn() const { return mSelectedCellColumn; }
    bool cellSelected() const
    {
        return mSelectedCellRow != trevance::kNoIndex && mSelectedCellColumn != trevance::kNoIndex;
    }
    // A valid cell is revealed; when it is not the selected one the row selection is cleared and
    // it becomes the selected cell. No index in either clears the cell selection.
    void setSelectedCellRow(unsigned row, unsigned column);
    void clearCellSelection() { setSelectedCellRow(trevance::kNoUnsignedIndex, trevance::kNoUnsignedIndex); }
    // Select the neighbour of the selected cell when there is one.
    void moveCellSelectionRight();
    void moveCellSelectionLeft();
    void moveCellSelectionDown();
    void moveCellSelectionUp();
    // Move the selected cell to the start of the selected task's next or previous target range
    // in its row; beep when no cell is selected or there is no such range.
    void moveCellSelectionToNextTargetRange();
    void moveCellSelectionToPreviousTargetRange();
    void jumpToToday();
    // Selects the date's cell in the first selected row, the selected cell's row or the first
    // row, shows its column and focuses the day cells; a date outside the columns clears the
    // cell selection.
    void jumpToDate(const CFixedDate& date);
    // Scrolls the date's column into view when it has one.
    void displayDate(const CFixedDate& date);
    // Makes the selected cell's row the row selection and focuses the task column.
    void selectTaskForCellSelection();

    // Selection questions for menu validation, each false without a selected cell of the model.
    bool selectedCellIsEligibleForTargetRange() const;
    bool selectedCellHasTargetRange() const;
    bool firstCellInTaskSelected() const;

    // The row selection.
    RowSelection rowSelection() const { return mRowSelection; }
    // Clears the cell selection and replaces the rows (rows not in the model are dropped);
    // requests no redraw.
    void setRowSelection(const RowSelection& rows);
    bool rowSelectionContainsRow(unsigned row) const { return mRowSelection.contains(row); }
    // Clears the cell selection and adds a row of the model that is not selected yet.
    void addRowSelectionRow(unsigned row);
    void removeRowSelectionRow(unsigned row);
    void toggleRowSelectionRow(unsigned row);
    // Commits a rename in progress and empties a non-empty row selection.
    void clearRowSelection();
    void setRowSelectionRow(unsigned row);
    void clearSelection();
    void selectAllRows();
    // False for an empty selection; else true with the smallest and largest selected row.
    bool rowSelectionExtremaLow(int& low, int& high) const;
    // The smallest selected row, or trevance::kNoUnsignedIndex.
    unsigned firstRowSelected() const;
    bool noRowsSelected() const { return mRowSelection.empty(); }
    bool singleRowSelected() const { return mRowSelection.size() == 1; }
    bool multipleRowsSelected() const { return mRowSelection.size() > 1; }
    bool rowsSelected() const { return !mRowSelection.empty(); }
    // The row below the largest / above the smallest selected row, kept within the rows; 0 when
    // nothing is selected, trevance::kNoUnsignedIndex when the model has no tasks.
    unsigned nextRowIndexDown() const;
    unsigned nextRowIndexUp() const;
    void moveRowSelectionDown();
    void moveRowSelectionUp();
    void extendRowSelectionDown();
    void extendRowSelectionUp();
    // Adds the rows between the selection and `row` (from row 0 when nothing is selected).
    void extendRowSelectionToRow(unsigned row);
    // Shifts the selected rows at or after a newly inserted row down by one.
    void rowInsertedAtIndex(unsigned index);
    void revealRowSelectionBottom();
    void revealRowSelectionTop();
    // Bottom, then top: the smallest selected row is revealed last.
    void revealRowSelection();

    // The pasteboard: the names of the tasks of the given rows, one a line ("%@\n"), as plain text,
    // and their task dictionaries under the private tasks type, both in row order.
    static QMimeData* mimeDataForRowSelection(const CModel& model, const RowSelection& rows);
    void putRowSelection(const RowSelection& rows) const;
    // Puts the selected rows on the clipboard.
    void putSelectedRowsOnPasteboard() const;

    // The task column's deletion and drops, carried out by the document.
    // The document's Delete ("Delete Task"): beeps without selected rows.
    void doDelete();
    // Deletes the selected tasks as one undoable step, unnamed.
    void deleteSelectedTasks();
    // Inserts the tasks of a drop before row; with deleteSelectionFirst (a move within the
    // column) the selected tasks go first and row is lowered by the selected rows above it. The
    // dropped tasks are checked before anything changes: false, with no change and no undo step,
    // when the data hold no valid task. The caller names the step.
    bool insertTasksFromPasteboardBeforeRowDeleteSelectionFirst(const QMimeData* data, unsigned row,
                                                                bool deleteSelectionFirst);

    // The preferences key of a document's window frame: "DocumentFrame", a blank, the path.
    static QString windowFrameKeyForFilePath(const QString& path);
    // The zoomed frame in bottom-left-origin coordinates (y up, as saved frames): the default
    // frame's origin with `idealSize`, moved so that its top and left edges are those of
    // `windowFrame`.
    static NSRect standardFrameForWindowFrame(const NSRect& windowFrame, const NSRect& defaultFrame, NSSize idealSize);
    // standardFrameForWindowFrame with the view's ideal size (the default frame's size without a
    // view).
    NSRect windowWillUseStandardFrame(const NSRect& windowFrame, const NSRect& defaultFrame) const;
    // A document without a file keeps the nib's frame; else the frame saved in the preferences for
    // its file, else the frame read from the file, else the zoomed (standard) frame.
    void restoreWindowFrame();
    // Saves the window's frame in the preferences for a document with a file.
    void rememberWindowFrame();
    // Zooms the window between the user's frame and the standard frame.
    void zoom();

    // The undoable commands on the selection. Each action re-checks what menu validation checks
    // (a shortcut or sendAction may come past it) and refuses with a beep; the action names the
    // undo step, the worker changes the task, redraws its row and registers the inverse.
    void actionToggleCompletionForTaskSelection();
    void actionToggleCompletionForCellSelection();
    void actionAddTargetRange(const trevance::TargetRangeInfo& info, unsigned row, unsigned column);
    void actionEditTargetRangeForTargetRangeInfo(const trevance::TargetRangeInfo& info, unsigned row, unsigned column);
    void actionDeleteTargetRangeRow(unsigned row, unsigned column);
    void actionSetTitle(const QString& name, unsigned row);

    // Toggles today's completion of the selected tasks that include today (the others are
    // skipped); beeps without selected rows. False, registering nothing, when none was toggled.
    bool toggleCompletionForTaskSelection();
    // Toggles the selected cell's day; false silently without a selected cell, with a beep when
    // its task does not include the day.
    bool toggleCompletionForCellSelection();
    void addTargetRange(const trevance::TargetRangeInfo& info, unsigned row, unsigned column);
    void editTargetRangeForTargetRangeInfo(const trevance::TargetRangeInfo& info, unsigned row, unsigned column);
    void deleteTargetRangeRow(unsigned row, unsigned column);
    void setTitle(const QString& name, unsigned row);

    // Menu validation of the target-range commands, for the cell (row, column).
    bool cellIsEligibleForTargetRange(unsigned row, unsigned column) const;
    bool canAddTargetRangeAt(unsigned row, unsigned column) const;
    bool canDeleteTargetRangeAt(unsigned row, unsigned column) const;

    // The target-range sheet: nothing without a selected cell; a beep when the cell cannot take
    // the command or a sheet runs already.
    void newTargetRangeAtSelection();
    void editTargetRangeAtSelection();
    void deleteTargetRangeAtSelection();
    // The ends of the sheet: its value, nothing when cancelled.
    void endNewTargetRangeSheet(const std::optional<QVariant>& value);
    void endEditTargetRangeSheet(const std::optional<QVariant>& value);
    // The running target-range sheet's controller, or null.
    CTargetRangeSheetController* targetRangeSheetController() const { return mTargetRangeSheetController.get(); }

    // Leaving a document takes this controller's undo registrations with it.
    void setDocument(platform::Document* document) override;

protected:
    void loadWindow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Frees an object from the event loop (it may be running one of its own handlers).
    struct DeleteLater {
        template <typename T> void operator()(T* object) const { object->deleteLater(); }
    };

    // A toggle of the task selection: the selection, the rows toggled and their day.
    struct CompletionToggle;
    void undoToggleCompletionForTaskSelection(const std::shared_ptr<const CompletionToggle>& toggle);
    // Toggles the rows' completions on the day, redraws them and registers the inverse.
    void toggleCompletionForRows(const std::shared_ptr<const CompletionToggle>& toggle);
    void undoToggleCompletionForCellSelectionRow(unsigned row, unsigned column);
    void undoSetTitle(const QString& name, unsigned row);
    // Runs the target-range sheet with info; end receives its value.
    void runTargetRangeSheet(const trevance::TargetRangeInfo& info,
                             void (CDocumentWindowController::*end)(const std::optional<QVariant>&));
    // Space and Return in the document view toggle the selection's completion.
    bool toggleKeyInView(QKeyEvent* key);
    void forgetCommands();
    platform::UndoManager* commandUndoManager() const;

    void addWindowActions();
    // A cell is selected and lies inside the model's rows and columns.
    bool selectedCellInModel() const;
    unsigned cellRow() const { return trevance::unsignedIndex(mSelectedCellRow); }
    unsigned cellColumn() const { return trevance::unsignedIndex(mSelectedCellColumn); }

    CModel& mModel;
    trevance::DocumentViewOperations* mDocumentView = nullptr;
    CDocumentView* mNibDocumentView = nullptr; // the nib's outlet, also set as mDocumentView
    RowSelection mRowSelection;
    int mSelectedCellRow = trevance::kNoIndex;
    int mSelectedCellColumn = trevance::kNoIndex;
    bool mNeedsSetup = false;
    // The first paint of the window has been logged.
    bool mPainted = false;
    std::unique_ptr<CTargetRangeSheetController, DeleteLater> mTargetRangeSheetController;
};
