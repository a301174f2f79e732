#pragma once

#include "platform/notifications/NotificationCenter.h"
#include "trevance/views/DocumentViewOperations.h"

#include <QString>
#include <QWidget>

#include <optional>

class CDatesGridView;
class CMainGridView;
class QLabel;
class QScrollArea;

// The document window's content: for now a plain listing of the task names (selected rows
// marked), the selected day and the extent of the day grid, over a plain scroll area holding the
// date row above the day cells. It takes the arrow keys for the selection and Delete for the
// selected tasks when it has the focus itself; the day cells take their own keys.
class CDocumentView : public QWidget, public trevance::DocumentViewOperations {
    Q_OBJECT
public:
    explicit CDocumentView(QWidget* parent = nullptr);
    ~CDocumentView() override;

    // What the view shows.
    QString summaryText() const;

    void setController(CDocumentWindowController* controller) override;
    bool isBusy() const override { return false; }
    void abortRename() override {}
    void finishRename() override {}
    void initiateRenameForSelectedRow() override {}
    void setMainGridViewNeedsDisplay() override;
    void cellSelectionChangedWithOldRowOldColumn(unsigned oldRow, unsigned oldColumn) override;
    void mainGridChangedInRow(unsigned row) override;
    void taskNameChangedForRow(unsigned) override { refresh(); }
    void rowSelectionChanged() override { refresh(); }
    void revealRow(unsigned row) override;
    void revealRowColumn(unsigned row, unsigned column) override;
    void revealColumn(unsigned column) override;
    void displayColumn(unsigned column) override { revealColumn(column); }
    void scrollToY(float) override {}
    void makeMainViewFirstResponder() override;
    void makeTasksViewFirstResponder() override;
    void setHorizontalSplitterToIdeal() override {}
    void setVerticalSplitterToIdeal() override {}
    NSSize idealWindowSizeForDefaultFrame(const NSRect& defaultFrame) override;

    CMainGridView* mainGridView() const { return mMainGrid; }
    CDatesGridView* datesGridView() const { return mDatesGrid; }
    QScrollArea* gridScrollArea() const { return mScroll; }
    // Carries out the pending sizing of the grids and the last pending reveal now. Both run from
    // the event loop otherwise: moving and resizing visible widgets sends events at once, which
    // would end the undo group of a command that is still running.
    void flushGridLayout();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    // Sizes the grids to the model's rows and columns.
    void layoutGrids();
    // Scrolls the grids' rectangle (in the main grid's coordinates) into view.
    void revealMainGridRect(NSRect rect);
    void scheduleGridLayout();

    CDocumentWindowController* mController = nullptr;
    QLabel* mSummary = nullptr;
    QScrollArea* mScroll = nullptr;
    CDatesGridView* mDatesGrid = nullptr;
    CMainGridView* mMainGrid = nullptr;
    platform::ObserverToken mGridSizeObserver;
    platform::ObserverToken mMarkerObserver;
    bool mLayoutPending = false;
    bool mLayoutScheduled = false;
    std::optional<NSRect> mPendingReveal;
};
