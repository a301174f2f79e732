#pragma once

#include "platform/notifications/NotificationCenter.h"
#include "trevance/views/DocumentViewOperations.h"

#include <QString>
#include <QWidget>

class QLabel;

// The document window's content: for now a plain listing of the task names (selected rows
// marked), the selected day and the extent of the day grid. It takes the arrow keys for the
// selection and Delete for the selected tasks.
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
    void setMainGridViewNeedsDisplay() override { refresh(); }
    void cellSelectionChangedWithOldRowOldColumn(unsigned, unsigned) override { refresh(); }
    void mainGridChangedInRow(unsigned) override { refresh(); }
    void taskNameChangedForRow(unsigned) override { refresh(); }
    void rowSelectionChanged() override { refresh(); }
    void revealRow(unsigned) override {}
    void revealRowColumn(unsigned, unsigned) override {}
    void revealColumn(unsigned) override {}
    void displayColumn(unsigned) override {}
    void scrollToY(float) override {}
    void makeMainViewFirstResponder() override;
    void makeTasksViewFirstResponder() override;
    void setHorizontalSplitterToIdeal() override {}
    void setVerticalSplitterToIdeal() override {}
    NSSize idealWindowSizeForDefaultFrame(const NSRect& defaultFrame) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    CDocumentWindowController* mController = nullptr;
    QLabel* mSummary = nullptr;
    platform::ObserverToken mGridSizeObserver;
};
