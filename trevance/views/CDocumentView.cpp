#include "trevance/views/CDocumentView.h"

#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "platform/actions/ResponderChain.h"
#include "platform/actions/StandardActions.h"
#include "platform/geometry/QtGeometry.h"
#include "platform/nib/NibClassRegistry.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/model/NoIndex.h"
#include "trevance/model/TaskNameDisplay.h"
#include "trevance/views/CDatesGridView.h"
#include "trevance/views/CMainGridView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const platform::NibClassRegistration<CDocumentView> sRegistration;

// Rows listed in the summary; the window shows fewer.
constexpr unsigned kSummaryRows = 100;
// Lines of the summary shown above the grids; the label holds the whole text.
constexpr int kSummaryLinesShown = 6;
// Posted by the preferences when the completion marker changes.
const QString kCompletionMarkerChanged = QStringLiteral("CompletionMarkerChangedNotification");
} // namespace

CDocumentView::CDocumentView(QWidget* parent)
    : QWidget(parent), mSummary(new QLabel(this)), mScroll(new QScrollArea(this))
{
    auto* content = new QWidget;
    mDatesGrid = new CDatesGridView(content);
    mDatesGrid->setObjectName(QStringLiteral("datesGrid"));
    mMainGrid = new CMainGridView(content);
    mMainGrid->setObjectName(QStringLiteral("mainGrid"));
    mScroll->setObjectName(QStringLiteral("gridScrollArea"));
    mScroll->setWidget(content);
    mScroll->setWidgetResizable(false);
    mScroll->setFocusPolicy(Qt::NoFocus);
    mMarkerObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kCompletionMarkerChanged, nullptr, [this](const platform::Notification&) { mMainGrid->update(); });
    setFocusPolicy(Qt::StrongFocus);
    mSummary->setObjectName(QStringLiteral("summary"));
    mSummary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mSummary->setTextFormat(Qt::PlainText);
    mSummary->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    mSummary->setMaximumHeight(mSummary->fontMetrics().lineSpacing() * kSummaryLinesShown);
    layout->addWidget(mSummary);
    layout->addWidget(mScroll, 1);
}

CDocumentView::~CDocumentView() = default;

QString CDocumentView::summaryText() const
{
    return mSummary->text();
}

void CDocumentView::setController(CDocumentWindowController* controller)
{
    mController = controller;
    mGridSizeObserver.reset();
    mDatesGrid->setController(controller);
    mMainGrid->setController(controller);
    if (controller)
        mGridSizeObserver = platform::NotificationCenter::defaultCenter().addObserver(
            GridSizeChangedNotification, &controller->model(), [this](const platform::Notification&) {
                mLayoutPending = true;
                scheduleGridLayout();
                refresh();
            });
    mLayoutPending = true;
    scheduleGridLayout();
    refresh();
}

void CDocumentView::scheduleGridLayout()
{
    if (mLayoutScheduled)
        return;
    mLayoutScheduled = true;
    QMetaObject::invokeMethod(this, &CDocumentView::flushGridLayout, Qt::QueuedConnection);
}

void CDocumentView::flushGridLayout()
{
    mLayoutScheduled = false;
    if (mLayoutPending) {
        mLayoutPending = false;
        layoutGrids();
    }
    if (mPendingReveal) {
        const QRect area = platform::toQRectF(*mPendingReveal).toAlignedRect().translated(mMainGrid->pos());
        mPendingReveal.reset();
        mScroll->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 1, area.height() / 2 + 1);
    }
}

void CDocumentView::layoutGrids()
{
    // Widget sizes stop at QWIDGETSIZE_MAX; the cells beyond are not shown by this view.
    const auto extent = [](float length) {
        return static_cast<int>(std::clamp(length, 0.0f, static_cast<float>(QWIDGETSIZE_MAX / 2)));
    };
    const int width = extent(mMainGrid->widthForColumns());
    const int datesHeight = mController ? extent(mDatesGrid->idealHeight()) : 0;
    mDatesGrid->setGeometry(0, 0, width, datesHeight);
    mMainGrid->setGeometry(0, datesHeight, width, extent(mMainGrid->heightForRows()));
    mScroll->widget()->resize(width, datesHeight + mMainGrid->height());
}

void CDocumentView::setMainGridViewNeedsDisplay()
{
    refresh();
    mMainGrid->update();
    mDatesGrid->update();
}

void CDocumentView::cellSelectionChangedWithOldRowOldColumn(unsigned oldRow, unsigned oldColumn)
{
    refresh();
    mMainGrid->setRectNeedsDisplayForRowColumn(oldRow, oldColumn);
    mDatesGrid->setRectNeedsDisplayForColumn(oldColumn);
    if (mController && mController->cellSelected()) {
        const unsigned row = trevance::unsignedIndex(mController->selectedCellRow());
        const unsigned column = trevance::unsignedIndex(mController->selectedCellColumn());
        mMainGrid->setRectNeedsDisplayForRowColumn(row, column);
        mDatesGrid->setRectNeedsDisplayForColumn(column);
    }
}

void CDocumentView::mainGridChangedInRow(unsigned row)
{
    refresh();
    mMainGrid->setRectNeedsDisplayForRow(row);
}

void CDocumentView::revealMainGridRect(NSRect rect)
{
    mPendingReveal = rect;
    scheduleGridLayout();
}

void CDocumentView::revealRow(unsigned row)
{
    if (mController && row < mController->model().rowCount())
        revealMainGridRect(NSMakeRect(static_cast<float>(mScroll->horizontalScrollBar()->value()),
                                      static_cast<float>(row) * CGridView::rowHeight(), 1, CGridView::rowHeight()));
}

void CDocumentView::revealRowColumn(unsigned row, unsigned column)
{
    if (mController && row < mController->model().rowCount() && column < mController->model().columnCount())
        revealMainGridRect(mMainGrid->rectForRowIndexColumnIndex(row, column));
}

void CDocumentView::revealColumn(unsigned column)
{
    if (mController && column < mController->model().columnCount())
        revealMainGridRect(NSMakeRect(static_cast<float>(column) * CGridView::columnWidth(),
                                      static_cast<float>(mScroll->verticalScrollBar()->value() - mMainGrid->pos().y()),
                                      CGridView::columnWidth(), 1));
}

void CDocumentView::refresh()
{
    if (!mController) {
        mSummary->clear();
        return;
    }
    const CModel& model = mController->model();
    QStringList lines;
    const unsigned columns = model.columnCount();
    const CFixedDate first = model.dateForColumn(0);
    const CFixedDate last = model.dateForColumn(columns > 0 ? columns - 1 : 0);
    lines << QStringLiteral("%1 tasks, %2 days from %3 to %4")
                 .arg(model.tasksCount())
                 .arg(columns)
                 .arg(first.description(), last.description());
    if (mController->cellSelected()) {
        const unsigned row = trevance::unsignedIndex(mController->selectedCellRow());
        const unsigned column = trevance::unsignedIndex(mController->selectedCellColumn());
        if (row < model.rowCount() && column < columns)
            lines << QStringLiteral("Selected: %1 on %2")
                         .arg(trevance::shownName(model.taskAtIndex(row)->name()),
                              model.dateForColumn(column).description());
    }
    const unsigned listed = std::min(model.rowCount(), kSummaryRows);
    for (unsigned row = 0; row < listed; ++row)
        lines << QStringLiteral("%1 %2").arg(mController->rowSelectionContainsRow(row) ? QStringLiteral(">")
                                                                                       : QStringLiteral(" "),
                                             trevance::shownName(model.taskAtIndex(row)->name()));
    if (listed < model.rowCount())
        lines << QStringLiteral("\u2026 and %1 more").arg(model.rowCount() - listed);
    mSummary->setText(lines.join(QLatin1Char('\n')));
}

void CDocumentView::makeMainViewFirstResponder()
{
    mMainGrid->setFocus(Qt::OtherFocusReason);
}

void CDocumentView::makeTasksViewFirstResponder()
{
    setFocus(Qt::OtherFocusReason);
}

NSSize CDocumentView::idealWindowSizeForDefaultFrame(const NSRect& defaultFrame)
{
    const unsigned rows = mController ? mController->model().rowCount() : 0;
    return {std::min(defaultFrame.size.width, 800.0f),
            std::min(defaultFrame.size.height, 240.0f + 20.0f * static_cast<float>(std::min(rows, 40u)))};
}

void CDocumentView::keyPressEvent(QKeyEvent* event)
{
    if (!mController) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Up:
        if (mController->cellSelected())
            mController->moveCellSelectionUp();
        else if (extend)
            mController->extendRowSelectionUp();
        else
            mController->moveRowSelectionUp();
        break;
    case Qt::Key_Down:
        if (mController->cellSelected())
            mController->moveCellSelectionDown();
        else if (extend)
            mController->extendRowSelectionDown();
        else
            mController->moveRowSelectionDown();
        break;
    case Qt::Key_Left:
        mController->moveCellSelectionLeft();
        break;
    case Qt::Key_Right:
        mController->moveCellSelectionRight();
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        platform::ResponderChain::sendAction(platform::StandardActions::deleteSelection, this);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
