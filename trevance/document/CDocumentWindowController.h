#pragma once

#include "platform/actions/ActionTarget.h"
#include "platform/document/WindowController.h"
#include "platform/geometry/NSGeometry.h"
#include "trevance/model/GridColor.h"
#include "trevance/model/NoIndex.h"

#include <QObject>
#include <QString>

#include <map>
#include <optional>
#include <set>

class CDocument;
class CDocumentView;
namespace trevance {
class DocumentViewOperations;
}
class CFixedDate;
class CModel;
class QMimeData;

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
    using ColorTable = std::map<QString, std::optional<trevance::GridColor>>;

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
    static std::optional<trevance::GridColor> sharedColorForName(const QString& name);
    // The colour for the name that `info` holds under `key`, e.g.
    // sharedColorInDictionaryForKey(cellInfo, &trevance::CellInfo::backgroundColor).
    template <typename Info>
    static std::optional<trevance::GridColor> sharedColorInDictionaryForKey(const Info& info, QString Info::*key)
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

protected:
    void loadWindow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
};
