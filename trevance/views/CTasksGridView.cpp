/*
 * Draws the task names with their dimples and turns keys, clicks, renames and drags in the column
 * into calls on the window controller. A plain left press is only stored; the move or release that
 * follows decides whether it becomes a drag or a click. A rename lives in a child line edit
 * watched through an event filter, and committing or dropping it runs through
 * finishRenameAborting, which ignores nested calls. While tasks are dragged over the column, each
 * move works out the operation, the insertion bar and the scrolling afresh, and the drop judges
 * them once more before the controller inserts anything.
 */
#include "trevance/views/CTasksGridView.h"

#include "kelmora_kit/cocoa/events/CCursorUtils.h"
#include "kelmora_kit/cocoa/events/EventUtils.h"
#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "kelmora_kit/cocoa/strings/CUStringDrawing.h"
#include "platform/actions/ResponderChain.h"
#include "platform/actions/StandardActions.h"
#include "platform/events/DragRunner.h"
#include "platform/events/ModifierKeys.h"
#include "platform/geometry/QtGeometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/PaintEventContext.h"
#include "platform/services/Beep.h"
#include "trevance/app/CAppController.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/model/TaskNameDisplay.h"
#include "trevance/views/CClipView.h"
#include "trevance/views/DimpleImages.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Shift is left out because the key handling gives it a meaning of its own, such as extending the
// selection.
constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
// The horizontal margin a frameless QLineEdit keeps inside its text margins.
constexpr int kLineEditMargin = 2;

bool isUndoOrRedo(const QString& action)
{
    return action == platform::StandardActions::undo || action == platform::StandardActions::redo;
}

} // namespace

CTasksGridView::CTasksGridView(QWidget* parent) : CGridView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The menus open from the mouse press itself. This policy makes Qt deliver right presses as
    // ordinary mouse events and send no separate context menu request.
    setContextMenuPolicy(Qt::PreventContextMenu);
    mAutoscrollTimer.setInterval(kAutoscrollInterval);
    connect(&mAutoscrollTimer, &QTimer::timeout, this, &CTasksGridView::continueAutoscroll);
}

CTasksGridView::~CTasksGridView()
{
    // The field is a child and outlives this body until the QWidget base deletes its children.
    // Without the removal its closing events would be sent to a view already partly destroyed.
    if (mFieldEditor)
        mFieldEditor->removeEventFilter(this);
}

// Takes the widest shown name plus the dimple's side, adds three margins, cuts off the fraction
// and clamps the result: a total of 187.8 gives 187, 64.2 gives 100 and 341.5 gives 300. Without a
// model only the margins go through the clamp.
float CTasksGridView::idealWidth() const
{
    constexpr float kNarrowest = 100.0f;
    constexpr float kWidest = 300.0f;
    const CModel* tasks = model();
    float widest = 0;
    if (tasks) {
        const QFontMetricsF metrics(titleFont());
        // Past the widest column no name can change the answer.
        for (unsigned row = 0; row < tasks->rowCount() && 3 * TEXT_LEFT_MARGIN + widest < kWidest; ++row)
            widest = std::max(
                widest,
                static_cast<float>(metrics.horizontalAdvance(trevance::shownName(tasks->taskAtIndex(row)->name())))
                    + kDimpleSide);
    }
    const float total = 3 * TEXT_LEFT_MARGIN + widest;
    return std::clamp(std::trunc(total), kNarrowest, kWidest);
}

// Drawing.

void CTasksGridView::paintEvent(QPaintEvent* event)
{
    // The context must exist before the current painter is fetched and must live to the end of the
    // function, because drawRowTitlesInRect asks for the current painter again.
    platform::PaintEventContext context(*this, *event);
    QPainter& painter = *platform::GraphicsContext::currentPainter();
    painter.fillRect(event->rect(), Qt::white);
    if (!model() || !controller())
        return;
    const NSRect dirty = platform::toNSRect(QRectF(event->rect()));
    drawRowTitlesInRect(dirty, controller()->rowSelection(), false);
    drawHorizontalDividersInRect(dirty);
}

// Serves both the paint event and the drag picture. With forDrag set, unselected rows are skipped
// and no fill or outline is drawn, so the picture holds just names and dimples.
void CTasksGridView::drawRowTitlesInRect(NSRect r, const RowSelection& selection, bool forDrag)
{
    QPainter* painter = platform::GraphicsContext::currentPainter();
    const CModel* tasks = model();
    if (!painter || !tasks || !controller())
        return;
    const float m = TEXT_LEFT_MARGIN;
    // The row under the field editor keeps its dimple but gets neither fill nor name, which would
    // show around or behind the field. Without a rename the index matches no row.
    const unsigned editingRow = isRenaming() ? rowBeingEdited() : trevance::kNoUnsignedIndex;
    const platform::Color highlight =
        platform::Color::fromQColor(palette().color(QPalette::Active, QPalette::Highlight));
    // The full highlight needs both an active window and the focus here. Otherwise the half-level
    // fill is used and the names on it stay black.
    const bool activeFill = isActiveWindow() && hasFocus();
    const platform::Color fill = activeFill ? highlight : highlight.highlightWithLevel(0.5f);
    const kelmora::TextAttributes attrs{titleFont(), platform::Color::blackColor()};
    // On the full highlight the names take the palette's colour for highlighted text.
    const kelmora::TextAttributes highlightedAttrs{
        titleFont(), platform::Color::fromQColor(palette().color(QPalette::Active, QPalette::HighlightedText))};
    const int selectedCellRow = controller()->selectedCellRow();
    const NSRange rows = verticalCellRangeForRect(r);
    for (NSUInteger index = rows.location; index < rows.location + rows.length; ++index) {
        const auto row = static_cast<unsigned>(index);
        const bool editing = row == editingRow;
        const bool selected = selection.contains(row);
        if (forDrag && !selected)
            continue;
        const NSRect rowRect = rectForRowIndex(row);
        if (!editing && !forDrag) {
            if (selected)
                painter->fillRect(platform::toQRectF(rowRect), fill.toQColor());
            else if (trevance::signedIndex(row) == selectedCellRow)
                drawCellSelectionHighlightRect(contentRectForRowIndex(row));
        }
        // From the left, a row is laid out as margin, dimple, margin, text. The slice is
        // kDimpleSide + m wide and the text starts m after it, so a name begins at kDimpleSide +
        // 2m from the row's edge.
        const NSRect slice = NSMakeRect(rowRect.origin.x, rowRect.origin.y, kDimpleSide + m, rowRect.size.height);
        NSRect text = InsetRectMinX(
            NSMakeRect(NSMaxX(slice), rowRect.origin.y, NSMaxX(rowRect) - NSMaxX(slice), rowRect.size.height), m);
        text = NSMakeRect(text.origin.x, text.origin.y + ROW_TOP_MARGIN, text.size.width, textHeight());
        if (!editing)
            drawWithFontAttributesAlignmentRectangle(trevance::shownName(tasks->taskAtIndex(row)->name()),
                                                     selected && activeFill && !forDrag ? highlightedAttrs : attrs, 0,
                                                     text);
        if (!tasks->currentCompletionForRow(row)) {
            const QImage& dimple = trevance::dimpleImageForTargetArea(tasks->currentTargetAreaForRow(row));
            if (!dimple.isNull())
                painter->drawImage(QRectF(slice.origin.x + m, slice.origin.y, kDimpleSide, kDimpleSide), dimple);
        }
    }
}

// Pictures the visible rows only, however long the selection is. The result is a null image when
// no row is visible, and yOffset is then 0.
QImage CTasksGridView::dragImageWithRowSelection(const RowSelection& selection, float& yOffset)
{
    yOffset = 0;
    const auto* clip = qobject_cast<const CClipView*>(parentWidget());
    const NSRect visible = clip ? clip->documentVisibleRect() : boundsRect();
    const NSRange rows = verticalCellRangeForRect(visible);
    if (rows.length == 0)
        return {};
    const NSRect first = rectForRowIndex(static_cast<unsigned>(rows.location));
    const NSRect last = rectForRowIndex(static_cast<unsigned>(rows.location + rows.length - 1));
    const NSRect united = NSUnionRect(first, last);
    QImage image(QSize(static_cast<int>(std::ceil(united.size.width)), static_cast<int>(std::ceil(united.size.height))),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels and unselected rows are never painted, so this fill is
    // what makes them transparent.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // The drawing code works in column coordinates; the shift brings the first visible row to
        // the top of the image.
        painter.translate(0, -united.origin.y);
        platform::GraphicsContextGuard context(&painter, true);
        drawRowTitlesInRect(united, selection, true);
    }
    // Tells how far the picture reaches below the visible area: if that area ends at 95 and its
    // last row at 100, the offset is 5. initiateDrag needs it to place the hot spot.
    yOffset = NSMaxY(united) - NSMaxY(visible);
    return image;
}

// Focus and activation.

void CTasksGridView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        // A window that is no longer active ends the rename.
        if (!isActiveWindow() && isRenaming()) {
            finishRename();
            // finishRename returns the focus to the column only if the field still had it, which
            // deactivation may already have ended, so it is requested here in either case.
            setFocus(Qt::OtherFocusReason);
        }
        // The selection's fill depends on whether the window is active, so the rows have to be
        // repainted on both changes.
        update();
    }
    CGridView::changeEvent(event);
}

// Keys.

bool CTasksGridView::event(QEvent* event)
{
    // Qt takes Tab for the focus chain before keyPressEvent sees it.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Tab is diverted; with Shift or a command modifier it goes on to the base
        // class. True is returned whatever keyPressEvent did with it, so a plain Tab does not move
        // the focus.
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & (kCommandModifiers | Qt::ShiftModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return CGridView::event(event);
}

// Needs a controller, which keyPressEvent checks before calling. False means the key was not used
// and goes to the base class.
bool CTasksGridView::performKey(const QKeyEvent& event)
{
    CDocumentWindowController& target = *controller();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers & kCommandModifiers)
        return false;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    switch (event.key()) {
    case Qt::Key_Down:
        if (shift) {
            target.extendRowSelectionDown();
            target.revealRowSelectionBottom();
        } else {
            target.moveRowSelectionDown();
            target.revealRowSelection();
        }
        return true;
    case Qt::Key_Up:
        if (shift) {
            target.extendRowSelectionUp();
            target.revealRowSelectionTop();
        } else {
            target.moveRowSelectionUp();
            target.revealRowSelection();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        initiateRenameForSelectedRow();
        return true;
    case Qt::Key_Tab:
        target.jumpToToday();
        return true;
    case Qt::Key_Space:
        target.actionToggleCompletionForTaskSelection();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (target.rowsSelected())
            target.doDelete();
        else
            platform::beep();
        return true;
    default:
        break;
    }
    // Any other text is refused.
    const QString text = event.text();
    // Only the first character is looked at. Printable text beeps and counts as handled, while
    // empty text, as from a bare modifier key, falls through to the base class.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        platform::beep();
        return true;
    }
    return false;
}

void CTasksGridView::keyPressEvent(QKeyEvent* event)
{
    if (controller() && performKey(*event)) {
        event->accept();
        return;
    }
    CGridView::keyPressEvent(event);
}

// Mouse.

void CTasksGridView::mousePressEvent(QMouseEvent* event)
{
    mouseDownWithClickCount(event, 1);
    event->accept();
}

void CTasksGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mouseDownWithClickCount(event, 2);
    event->accept();
}

void CTasksGridView::mouseDownWithClickCount(QMouseEvent* event, int clickCount)
{
    mMouseDown.reset();
    // The rename is committed before the controller and row are tested, so a press on empty space
    // ends it too.
    finishRename();
    CDocumentWindowController* target = controller();
    if (!target)
        return;
    const unsigned row = rowIndexForPoint(platform::toNSPoint(event->position()), false);
    if (row == trevance::kNoUnsignedIndex)
        return;
    if (event->button() == Qt::RightButton) {
        // A right press inside the selection keeps it, so the menu can apply to several rows;
        // outside it, the pressed row becomes the selection. The Control press below selects the
        // pressed row in both cases.
        if (!target->rowSelectionContainsRow(row))
            target->setRowSelectionRow(row);
        initiateContextMenuAt(event->position().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (event->modifiers().testFlag(NSControlKeyMask)) {
        target->setRowSelectionRow(row);
        initiateContextMenuAt(event->position().toPoint());
        return;
    }
    // Qt's event does not outlive the handler, hence the clone. The selection is left alone until
    // the release, since changing it now would make it impossible to drag a group of selected rows
    // by one of them.
    mMouseDown.reset(event->clone());
    mMouseDownClickCount = clickCount;
}

void CTasksGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (!mMouseDown) {
        CGridView::mouseMoveEvent(event);
        return;
    }
    // Short of a drag, the stored press stays, so that the next move is measured from the same
    // starting point.
    if (DetectDrag(*mMouseDown, *event, false, kDragThreshold) != kelmora::DragDetection::Drag)
        return;
    // Moving the press out leaves mMouseDown null, so a release after the drag no longer counts as
    // a click.
    const std::unique_ptr<QMouseEvent> mouseDown = std::move(mMouseDown);
    CDocumentWindowController* target = controller();
    // The row comes from the press, because the pointer may have crossed into another row before
    // the threshold was reached.
    const unsigned row = rowIndexForPoint(platform::toNSPoint(mouseDown->position()), false);
    if (!target || row == trevance::kNoUnsignedIndex)
        return;
    if (!target->rowSelectionContainsRow(row))
        target->setRowSelectionRow(row);
    initiateDrag(*mouseDown, *event, target->rowSelection());
}

void CTasksGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mMouseDown) {
        CGridView::mouseReleaseEvent(event);
        return;
    }
    if (DetectDrag(*mMouseDown, *event, false, kDragThreshold) != kelmora::DragDetection::Click)
        return;
    mMouseDown.reset();
    // The count is the one saved at the press, as a release event carries none. A double click
    // arrives here twice, first with 1 and then with 2.
    mouseUp(*event, mMouseDownClickCount);
    event->accept();
}

void CTasksGridView::mouseUp(const QMouseEvent& event, int clickCount)
{
    CDocumentWindowController* target = controller();
    if (!target)
        return;
    const NSPoint point = platform::toNSPoint(event.position());
    const unsigned row = rowIndexForPoint(point, false);
    if (row == trevance::kNoUnsignedIndex)
        return;
    target->revealRow(row);
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // The alternate key makes a single click act as a double click. The tests run in order, so
    // alternate wins over command, and command over shift.
    if (modifiers.testFlag(NSAlternateKeyMask) || clickCount == 2) {
        // The row is selected alone first, because initiateRenameForSelectedRow does nothing
        // unless exactly one row is selected.
        target->setRowSelectionRow(row);
        if (point.x < kDimpleAreaWidth)
            target->actionToggleCompletionForTaskSelection();
        else
            initiateRenameForSelectedRow();
    } else if (modifiers.testFlag(NSCommandKeyMask)) {
        target->toggleRowSelectionRow(row);
    } else if (modifiers.testFlag(NSShiftKeyMask)) {
        target->extendRowSelectionToRow(row);
    } else {
        target->setRowSelectionRow(row);
    }
}

void CTasksGridView::initiateContextMenuAt(QPoint position)
{
    CAppController* application = CAppController::appController();
    if (!application)
        return;
    // popup returns at once, so the press handler that led here finishes while the menu is still
    // open.
    if (QMenu* menu = application->taskPopupMenu())
        menu->popup(mapToGlobal(position));
}

// Undo and redo while a rename is open: the field undoes its own typing (it comes first in the
// responder chain); with nothing left there the rename is committed first, then the document
// undoes or redoes.

bool CTasksGridView::respondsToAction(const QString& action) const
{
    return isRenaming() && isUndoOrRedo(action);
}

void CTasksGridView::performAction(const QString& action, QObject* sender)
{
    if (!isUndoOrRedo(action))
        return;
    // Once the rename has ended, respondsToAction is false for this view, so the action sent again
    // passes it by instead of coming straight back here.
    finishRename();
    platform::ResponderChain::sendAction(action, sender, window());
}

// The view claims the action during a rename, but the menu item's state is taken from the
// document. Without a document that responds, the item is not valid.
bool CTasksGridView::validateAction(const QString& action, platform::MenuItemState& item)
{
    platform::ActionTarget* document = platform::ResponderChain::document(window());
    return isUndoOrRedo(action) && document && document->respondsToAction(action)
        && document->validateAction(action, item);
}

// Rename.

bool CTasksGridView::isRenaming() const
{
    return !mFieldEditor.isNull();
}

QLineEdit* CTasksGridView::fieldEditor() const
{
    return mFieldEditor;
}

unsigned CTasksGridView::rowBeingEdited() const
{
    // The pointer is weak, so a rename does not keep a deleted task alive; a task that has left
    // the model but is still held elsewhere is caught by the search below.
    const std::shared_ptr<CTask> task = mTaskBeingEdited.lock();
    const CModel* tasks = model();
    if (!task || !tasks)
        return trevance::kNoUnsignedIndex;
    // Rows may have moved since the rename began: the task is found where it is now.
    if (mRowBeingEdited < tasks->rowCount() && tasks->taskAtIndex(mRowBeingEdited) == task)
        return mRowBeingEdited;
    // Reached when the remembered row no longer holds the task. If it was opened at row 2 and now
    // sits at row 5, the scan compares pointers from 0 and returns 5.
    for (unsigned row = 0; row < tasks->rowCount(); ++row)
        if (tasks->taskAtIndex(row) == task)
            return row;
    return trevance::kNoUnsignedIndex;
}

QRect CTasksGridView::fieldEditorFrame(unsigned row) const
{
    NSRect frame = InsetRectMinY(contentRectForRowIndex(row), 1.0f);
    // The frame supplies the dimple's side and one margin, and the field's text margins supply the
    // second, which matches the layout in drawRowTitlesInRect.
    frame = InsetRectMinX(frame, kDimpleSide + TEXT_LEFT_MARGIN);
    frame.size.width = 10000.0f; // the column cuts it
    return platform::toQRectF(frame).toAlignedRect();
}

void CTasksGridView::setContentNeedsDisplayForRow(unsigned row)
{
    // The none index is accepted so that callers can pass on the answer of rowBeingEdited
    // untested.
    if (row != trevance::kNoUnsignedIndex)
        update(platform::toQRectF(contentRectForRowIndex(row)).toAlignedRect());
}

void CTasksGridView::initiateRenameForSelectedRow()
{
    CDocumentWindowController* target = controller();
    if (!target || !target->singleRowSelected())
        return;
    const unsigned row = target->firstRowSelected();
    if (row >= target->model().rowCount())
        return;
    // The members hold one rename at a time, so an earlier one is committed before its fields are
    // overwritten and before the task is read.
    finishRename();
    const std::shared_ptr<CTask>& task = target->model().taskAtIndex(row);
    auto* editor = new QLineEdit(this);
    editor->setObjectName(QStringLiteral("fieldEditor"));
    editor->setFrame(false);
    editor->setFont(titleFont());
    // The text starts where the name is drawn: the field's own margin is two pixels.
    editor->setTextMargins(static_cast<int>(TEXT_LEFT_MARGIN) - kLineEditMargin, 0, 0, 0);
    // The field gets the stored name, not the shownName form that is drawn, so that an edit starts
    // from the real text.
    editor->setText(task->name());
    editor->selectAll();
    editor->setGeometry(fieldEditorFrame(row));
    mFieldEditor = editor;
    mTaskBeingEdited = task;
    mRowBeingEdited = row;
    mEditingStarted = false;
    // textEdited reports the user's changes and not setText, so the flag stays false for a field
    // that was merely opened. The comparison shuts out an old field that is still waiting for its
    // deletion.
    connect(editor, &QLineEdit::textEdited, this, [this, editor] {
        if (editor == mFieldEditor)
            mEditingStarted = true;
    });
    editor->installEventFilter(this);
    // A child created after its parent is on screen stays hidden until shown, and it must be
    // visible before it can take the focus.
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    setContentNeedsDisplayForRow(row);
}

void CTasksGridView::finishRename()
{
    finishRenameAborting(false);
}

void CTasksGridView::abortRename()
{
    finishRenameAborting(true);
}

void CTasksGridView::finishRenameAborting(bool abort)
{
    if (!mFieldEditor || mEndingRename)
        return;
    // Moving the focus, hiding the field and setting the title can all lead back here. The flag
    // makes such a nested call return at once instead of ending the rename twice.
    mEndingRename = true;
    QLineEdit* const editor = mFieldEditor;
    // From here on isRenaming is false, so a repaint draws the row's name again; the local pointer
    // is what remains for the cleanup.
    mFieldEditor = nullptr;
    const QString name = editor->text();
    // The row is looked up before mTaskBeingEdited is reset, since rowBeingEdited depends on it.
    const unsigned row = rowBeingEdited();
    const unsigned openedRow = mRowBeingEdited;
    const bool edited = mEditingStarted;
    mTaskBeingEdited.reset();
    mEditingStarted = false;
    // Ended from here (a key, a press in the column, code), the focus comes back to the column;
    // a click elsewhere has taken it already.
    const bool hadFocus = editor->hasFocus();
    // The filter goes before the focus moves, so the focus loss caused below is not taken for
    // another end of the rename.
    editor->removeEventFilter(this);
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    editor->hide();
    // The call may come from within the field's own key or focus event, so deleting it directly
    // would destroy an object Qt is still delivering to.
    editor->deleteLater();
    // A task that has gone takes the edit with it; a task whose row another took keeps it.
    CDocumentWindowController* target = controller();
    // Both tests are needed: a field nobody typed in sets nothing, and neither does one where
    // "Run" became "Runs" and then "Run" again.
    if (!abort && edited && target && row != trevance::kNoUnsignedIndex
        && name != target->model().taskAtIndex(row)->name())
        target->actionSetTitle(name, row);
    setContentNeedsDisplayForRow(openedRow);
    // If the task moved during the rename, both the row where the field stood and the row where
    // the task is now are out of date.
    if (row != openedRow)
        setContentNeedsDisplayForRow(row);
    mEndingRename = false;
}

bool CTasksGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mFieldEditor)
        return CGridView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // True stops the key here, so Tab and Backtab commit the name without also moving the
            // focus along the chain.
            finishRename();
            return true;
        case Qt::Key_Escape:
            abortRename();
            return true;
        default:
            break;
        }
        break;
    }
    case QEvent::FocusOut: {
        // A menu or popup opening leaves the rename open; the window's deactivation and a click
        // elsewhere end it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason)
            break;
        finishRename();
        // In an inactive window setFocus only marks the column as the widget that gets the focus
        // when the window becomes active again.
        if (reason == Qt::ActiveWindowFocusReason)
            setFocus(Qt::OtherFocusReason);
        break;
    }
    default:
        break;
    }
    return CGridView::eventFilter(watched, event);
}

// Drags from the column.

void CTasksGridView::initiateDrag(const QMouseEvent& mouseDown, const QMouseEvent&, const RowSelection& selection)
{
    if (!model())
        return;
    float yOffset = 0;
    platform::DragRunner::Drag drag;
    drag.image = dragImageWithRowSelection(selection, yOffset);
    // Marks the drag as begun here; dragComesFromThisColumn compares this pointer to tell a move
    // within the column from tasks brought in from elsewhere.
    drag.source = this;
    // The drag carries what a copy would put on the clipboard; the clipboard stays as it is.
    drag.mimeData.reset(CDocumentWindowController::mimeDataForRowSelection(*model(), selection));
    // The picture covers the rows it shows, held where the press took it.
    const auto* clip = qobject_cast<const CClipView*>(parentWidget());
    const NSRect visible = clip ? clip->documentVisibleRect() : boundsRect();
    // Finds the picture's top-left corner in column coordinates. With the visible bottom at 95, an
    // offset of 5 and a picture 100 high, the top is 0, and a press at y 30 gives a hot spot 30
    // down.
    const QPointF imageOrigin(visible.origin.x, NSMaxY(visible) + yOffset - static_cast<float>(drag.image.height()));
    drag.hotSpot = (mouseDown.position() - imageOrigin).toPoint();
    drag.supportedActions = Qt::CopyAction | Qt::MoveAction;
    drag.defaultAction = Qt::CopyAction;
    // The drop target makes a move itself; nothing is deleted here whatever the answer.
    platform::DragRunner::run(std::move(drag));
}

// Drops on the column.

bool CTasksGridView::dragComesFromThisColumn(const QDropEvent& event) const
{
    return platform::DragRunner::sourceOfDrop(event.source()) == this;
}

// Tasks from this column move unless the copy modifier is held; tasks from elsewhere are always
// copied. If the source does not offer the chosen action, the answer is ignore, never the other
// action.
Qt::DropAction CTasksGridView::dragOperation(const QDropEvent& event) const
{
    const Qt::DropActions offered = event.possibleActions();
    if (platform::isCopyDragModifier(event.modifiers()) || !dragComesFromThisColumn(event))
        return offered.testFlag(Qt::CopyAction) ? Qt::CopyAction : Qt::IgnoreAction;
    return offered.testFlag(Qt::MoveAction) ? Qt::MoveAction : Qt::IgnoreAction;
}

// With rows 20 high, y 47 becomes 57 and gives index 2, the boundary at 40; y 52 becomes 62 and
// gives index 3, the boundary at 60.
unsigned CTasksGridView::insertionRowIndex(QPointF position) const
{
    // The boundary nearest to the point: the row under a point half a row lower.
    return rowIndexForPoint(
        NSMakePoint(static_cast<float>(position.x()), static_cast<float>(position.y()) + 0.5f * rowHeight()), true);
}

Qt::DropAction CTasksGridView::updateDrag(QDragMoveEvent* event, QPointF position)
{
    Qt::DropAction operation = dragOperation(*event);
    SetCursor(this, operation == Qt::CopyAction ? CopyCursor() : ArrowCursor());
    updateAutoscroll(position);
    // The bar can still turn a possible operation into an ignore, so its answer, not the first
    // one, is kept and reported.
    operation = updateInsertionBar(position, operation, dragComesFromThisColumn(*event));
    mDragOperation = operation;
    return operation;
}

Qt::DropAction CTasksGridView::draggingEntered(QDragMoveEvent* event, QPointF position)
{
    const Qt::DropAction operation = updateDrag(event, position);
    // The enter is taken even where no drop can land, so that the moves keep coming.
    event->setDropAction(operation);
    event->accept();
    return operation;
}

Qt::DropAction CTasksGridView::draggingUpdated(QDragMoveEvent* event, QPointF position)
{
    const Qt::DropAction operation = updateDrag(event, position);
    if (operation == Qt::IgnoreAction) {
        // This refuses a drop at the present spot only; a later move of the same drag can be
        // accepted again.
        event->ignore();
    } else {
        event->setDropAction(operation);
        event->accept();
    }
    return operation;
}

void CTasksGridView::draggingExited()
{
    removeDragCues();
}

bool CTasksGridView::performDragOperation(QDropEvent* event, QPointF position)
{
    // Qt sends no leave event after a drop, so the bar and the timer are stopped here, ahead of
    // the early returns.
    removeDragCues();
    CDocumentWindowController* target = controller();
    // The drop is judged where it lands, whatever the last move said.
    const bool fromThisColumn = dragComesFromThisColumn(*event);
    const Qt::DropAction operation = dragOperation(*event);
    const unsigned row = insertionRowIndex(position);
    bool refused = !target || operation == Qt::IgnoreAction || row == trevance::kNoUnsignedIndex;
    // With rows 2 and 3 selected, a move to index 3 falls between them and is refused, while 2 and
    // 4 pass this test. The check for row > 0 comes before row - 1, which would wrap around in an
    // unsigned value.
    if (!refused && operation == Qt::MoveAction && fromThisColumn && row > 0 && row < target->model().rowCount()
        && target->rowSelectionContainsRow(row - 1) && target->rowSelectionContainsRow(row))
        refused = true;
    mDragOperation = Qt::IgnoreAction;
    if (refused) {
        event->ignore();
        return false;
    }
    // Only a move within the column removes the selected rows. The row passed along is counted
    // with those rows still in place.
    const bool deleteFirst = fromThisColumn && operation == Qt::MoveAction;
    if (!target->insertTasksFromPasteboardBeforeRowDeleteSelectionFirst(event->mimeData(), row, deleteFirst)) {
        event->ignore();
        return false;
    }
    // The name is set only after the insertion succeeded, so a refused drop does not change it.
    target->setActionName(operation == Qt::MoveAction ? QStringLiteral("Move Task") : QStringLiteral("Drop Task"));
    event->setDropAction(operation);
    event->accept();
    return true;
}

Qt::DropAction CTasksGridView::updateInsertionBar(QPointF position, Qt::DropAction operation, bool fromThisColumn)
{
    const unsigned index = insertionRowIndex(position);
    const CDocumentWindowController* target = controller();
    if (index == trevance::kNoUnsignedIndex || !target || operation == Qt::IgnoreAction) {
        hideInsertionBar();
        return Qt::IgnoreAction;
    }
    const unsigned rowCount = target->model().rowCount();
    // A block moved onto itself would land where it is.
    if (operation == Qt::MoveAction && fromThisColumn && index > 0 && index < rowCount
        && target->rowSelectionContainsRow(index - 1) && target->rowSelectionContainsRow(index)) {
        hideInsertionBar();
        return Qt::IgnoreAction;
    }
    // The bar is 3 high and starts 2 above y. For a last boundary at 100 the shift puts it at 97
    // to 100 instead of 98 to 101, and at index 0 it starts at -1 instead of -2. In an empty
    // column both shifts apply and cancel out.
    float y = static_cast<float>(index) * rowHeight();
    if (index == 0)
        y += 1.0f;
    if (index == rowCount)
        y -= 1.0f;
    showInsertionBarAt(y);
    return operation;
}

void CTasksGridView::showInsertionBarAt(float y)
{
    if (!mInsertionBar) {
        mInsertionBar = new CTintedView(this);
        mInsertionBar->setObjectName(QStringLiteral("insertionBar"));
        mInsertionBar->setGeometry(10, 10, 50, 50);
        mInsertionBar->setFillColor(QColor(Qt::black));
    }
    mInsertionBar->setGeometry(
        platform::toQRectF(NSMakeRect(0, y - 2.0f, static_cast<float>(width()), 3.0f)).toAlignedRect());
    // A rename field created after the bar would lie above it, so the bar is raised each time it
    // is shown.
    mInsertionBar->raise();
    mInsertionBar->show();
}

void CTasksGridView::hideInsertionBar()
{
    if (insertionBarVisible())
        mInsertionBar->hide();
}

bool CTasksGridView::insertionBarVisible() const
{
    // isHidden gives the bar's own state, whereas isVisible would also be false whenever a parent
    // is not on screen.
    return mInsertionBar && !mInsertionBar->isHidden();
}

void CTasksGridView::removeDragCues()
{
    hideInsertionBar();
    mAutoscrollTimer.stop();
    SetCursor(this, ArrowCursor());
}

void CTasksGridView::updateAutoscroll(QPointF position)
{
    mLastDragPosition = position;
    continueAutoscroll();
    // Qt sends moves only while the pointer moves: the timer goes on while it rests in a band.
    if (!mAutoscrollTimer.isActive())
        mAutoscrollTimer.start();
}

void CTasksGridView::continueAutoscroll()
{
    const auto* clip = qobject_cast<const CClipView*>(parentWidget());
    CDocumentWindowController* target = controller();
    if (!clip || !target) {
        mAutoscrollTimer.stop();
        return;
    }
    // The scroll bands lie at the edges of the clip, so the point is converted from column to clip
    // coordinates before it is measured.
    const QPointF inClip = mapToParent(mLastDragPosition);
    const NSRect bounds = NSMakeRect(0, 0, static_cast<float>(clip->width()), static_cast<float>(clip->height()));
    float proportionY = 0;
    AutoscrollProportions(bounds, kAutoscrollMargin, platform::toNSPoint(inClip), nullptr, &proportionY);
    // Outside the bands nothing scrolls, but the timer keeps running until the drag leaves or
    // drops.
    if (proportionY == 0)
        return;
    // The origin is read before and after scrolling, so only the distance really covered counts:
    // if it goes from 90 to 100 though 20 was asked for, the stored point moves by 10.
    const float before = clip->documentVisibleRect().origin.y;
    target->scrollToY(before + kAutoscrollStep * proportionY);
    // The point under the pointer moves with the column.
    mLastDragPosition.ry() += clip->documentVisibleRect().origin.y - before;
}
