/*
 * Paints the day cells and turns keys and clicks into calls on the controller, which holds the
 * cell selection. Input first settles which cell is selected, then asks the controller to act on
 * that selection, so the order of those two steps matters. A paint event goes through the touched
 * cells, copies a cached picture for each look, outlines the selected cell and lays the dividers
 * over the result. The pictures are made by the same drawCell() that serves painters which cannot
 * take copies.
 */
#include "trevance/views/CMainGridView.h"

#include "kelmora_kit/cocoa/drawing/CUImageExtensions.h"
#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "platform/events/ModifierKeys.h"
#include "platform/geometry/QtGeometry.h"
#include "platform/graphics/CompositingOperation.h"
#include "platform/graphics/PaintEventContext.h"
#include "platform/services/Beep.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/views/CellMenu.h"
#include "trevance/views/CompletionMarkerImages.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cstdlib>
#include <iterator>

namespace {

using Operation = void (CDocumentWindowController::*)();

// The keys of the day cells and what they do.
struct KeyBinding {
    int key;
    Operation operation;
};

// performKey() searches this table from the top and runs the first match, so a key listed twice
// would use only its first entry.
constexpr KeyBinding kKeyBindings[] = {
    {Qt::Key_Return, &CDocumentWindowController::actionToggleCompletionForCellSelection},
    {Qt::Key_Enter, &CDocumentWindowController::actionToggleCompletionForCellSelection},
    {Qt::Key_Space, &CDocumentWindowController::actionToggleCompletionForCellSelection},
    {Qt::Key_Tab, &CDocumentWindowController::selectTaskForCellSelection},
    {Qt::Key_Right, &CDocumentWindowController::moveCellSelectionRight},
    {Qt::Key_Left, &CDocumentWindowController::moveCellSelectionLeft},
    {Qt::Key_Down, &CDocumentWindowController::moveCellSelectionDown},
    {Qt::Key_Up, &CDocumentWindowController::moveCellSelectionUp},
};

// The colour name, as a cell's info carries it, that makes drawCell() choose the gray completion
// marker.
const QString kForegroundGray = QStringLiteral("ForegroundGray");

// The keypad modifier is left out on purpose: Qt sets it for the keypad's Enter, which would
// otherwise never match its binding.
constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

CMainGridView::CMainGridView(QWidget* parent) : CGridView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Keeps Qt from sending context menu events; right clicks arrive as mouse presses, where the
    // cell is selected before its menu opens.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Both named actions look the controller up when they run, since it can be set, replaced or
    // destroyed after construction.
    platform::ActionTarget::addAction(QStringLiteral("goToNextTargetRange"), [this](QObject*) {
        if (controller())
            controller()->moveCellSelectionToNextTargetRange();
    });
    platform::ActionTarget::addAction(QStringLiteral("goToPreviousTargetRange"), [this](QObject*) {
        if (controller())
            controller()->moveCellSelectionToPreviousTargetRange();
    });
}

CMainGridView::~CMainGridView() = default;

bool CMainGridView::event(QEvent* event)
{
    // Qt takes Tab for the focus chain before keyPressEvent sees it.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Tab is taken; with a modifier it goes on to Qt's own handling, and
        // Shift+Tab, which Qt reports as Key_Backtab, still moves the focus back.
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & kCommandModifiers)) {
            keyPressEvent(key);
            return true;
        }
    }
    return CGridView::event(event);
}

// Returns true when a binding was run, whatever the operation did. The controller is used
// unchecked, so the caller must have made sure that there is one.
bool CMainGridView::performKey(const QKeyEvent& event)
{
    if (event.modifiers() & kCommandModifiers)
        return false;
    for (const KeyBinding& binding : kKeyBindings)
        if (binding.key == event.key()) {
            (controller()->*binding.operation)();
            return true;
        }
    return false;
}

void CMainGridView::keyPressEvent(QKeyEvent* event)
{
    if (!controller()) {
        CGridView::keyPressEvent(event);
        return;
    }
    if (performKey(*event)) {
        event->accept();
        return;
    }
    // Text the cells do not take beeps; other keys go on to the window.
    const QString text = event->text();
    // Shift+Space shows the case: the modifier keeps it from its binding, but its text is
    // printable, so it beeps. Text typed with Control or Meta is let through because it may be a
    // shortcut.
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        platform::beep();
        event->accept();
        return;
    }
    CGridView::keyPressEvent(event);
}

// Handles a press on a cell; a click outside the cells changes neither focus nor selection. At
// most one action follows, tested in this order: the menu, the toggle with the Alternate key, the
// toggle for a double click.
void CMainGridView::mouseDownWithClickCount(QMouseEvent* event, int clickCount)
{
    CDocumentWindowController* target = controller();
    if (!target)
        return;
    const NSPoint point = platform::toNSPoint(event->position());
    const unsigned row = rowIndexForPoint(point, false);
    const unsigned column = columnIndexForPoint(point, false);
    if (row == trevance::kNoUnsignedIndex || column == trevance::kNoUnsignedIndex)
        return;
    setFocus(Qt::MouseFocusReason);
    // Must come before the branches below, since the toggle works on the selection and not on the
    // clicked point.
    target->setSelectedCellRow(row, column);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->button() == Qt::RightButton || modifiers.testFlag(NSControlKeyMask))
        initiateContextMenuAt(event->position().toPoint());
    else if (modifiers.testFlag(NSAlternateKeyMask))
        target->actionToggleCompletionForCellSelection();
    else if (clickCount == 2)
        target->actionToggleCompletionForCellSelection();
}

void CMainGridView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        mouseDownWithClickCount(event, 1);
    // Other buttons are accepted as well, so their presses do not travel on to the parent widget.
    event->accept();
}

void CMainGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so the first press has already selected the cell
    // by now.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        mouseDownWithClickCount(event, 2);
    event->accept();
}

void CMainGridView::initiateContextMenuAt(QPoint position)
{
    if (!controller())
        return;
    // Closes a menu still open from an earlier click before its pointer is replaced.
    if (mCellMenu)
        mCellMenu->close();
    mCellMenu = trevance::makeCellMenu(*controller(), this);
    // popup() returns at once while the menu stays open, which is why the menu is kept in a
    // member.
    mCellMenu->popup(mapToGlobal(position));
}

void CMainGridView::paintEvent(QPaintEvent* event)
{
    // Has to be created before the drawing calls, which look up the current painter instead of
    // being handed one.
    platform::PaintEventContext context(*this, *event);
    // The document view keeps the grid at least one point high, so a height of 1 means there are
    // no rows to draw.
    if (height() <= 1 || !model())
        return;
    const NSRect dirty = platform::toNSRect(QRectF(event->rect()));
    // Contents go first: a cell's fill also covers its divider pixels and would hide lines drawn
    // earlier.
    drawCellContentsInRect(dirty);
    drawHorizontalAndVerticalDividersInRect(dirty);
}

// Draws one cell in layers: background over the whole cell, then marker, target mark and countdown
// within the content. Whatever it reads from info must also be part of the key in cellImage(), or
// cells that differ would share one picture.
void CMainGridView::drawCell(const trevance::CellInfo& info, NSRect cell, NSRect content,
                             const trevance::CompletionMarkerImages& markers)
{
    QPainter* painter = platform::GraphicsContext::currentPainter();
    if (!painter)
        return;
    if (const auto background =
            CDocumentWindowController::sharedColorInDictionaryForKey(info, &trevance::CellInfo::backgroundColor))
        painter->fillRect(platform::toQRectF(cell), background->toQColor());
    const platform::Color foreground =
        CDocumentWindowController::sharedColorInDictionaryForKey(info, &trevance::CellInfo::foregroundColor)
            .value_or(platform::Color::blackColor());
    if (info.completion)
        drawFlippedInRect(info.foregroundColor == kForegroundGray ? markers.gray : markers.normal, content,
                          NSRect{NSZeroPoint, content.size}, NSCompositeSourceOver, 1.0f);
    if (info.hasTargetRange) {
        // In a cell of side 18 the content is 17 wide, so the mark is 4.25 wide and spans 10.75 to
        // 15 on both axes, two points in from the content's edge.
        const float side = NSWidth(content) * 0.25f;
        NSRect mark = NSMakeRect(0, 0, side, side);
        mark = MoveRectMaxX(mark, NSMaxX(content) - 2.0f);
        mark = MoveRectMaxY(mark, NSMaxY(content) - 2.0f);
        // Filled inset by half a pixel and stroked one point wide: the outer pixels of the
        // square in the foreground colour around white.
        painter->fillRect(platform::toQRectF(mark), platform::Color::whiteColor().toQColor());
        fillOutline(*painter, mark, foreground.toQColor());
    }
    if (!info.completion && info.showCountdown) {
        // The sign is dropped: -3 and 3 both show as 3.
        const QString text = QString::number(std::llabs(static_cast<long long>(info.countdown)));
        // Small shifts after the inset: one digit moves a point right, two or three digits move a
        // point down, and longer numbers stay put.
        NSRect textRect = NSInsetRect(content, 2.0f, 2.0f);
        if (text.size() == 1)
            textRect = NSOffsetRect(textRect, 1.0f, 0);
        else if (text.size() <= 3)
            textRect = NSOffsetRect(textRect, 0, 1.0f);
        mCountdownTexts.drawStringInRect(text, textRect, HAlignCenter | VAlignCenter,
                                         platform::Color::colorWithWhite(0, 0.5f));
    }
}

// Returns the picture for a cell's look, drawing it on first use. The reference points into the
// cache, which a later call may clear or add to, so it must be used before the next call.
const QImage& CMainGridView::cellImage(const trevance::CellInfo& info, const trevance::CompletionMarkerImages& markers,
                                       qreal ratio)
{
    const QPainter* painter = platform::GraphicsContext::currentPainter();
    const int dpi = painter && painter->device() ? painter->device()->logicalDpiY() : 0;
    // A picture fits only the markers, pixel ratio and text resolution it was drawn with, so a
    // change in one of them empties the cache. So does reaching the size limit, which bounds the
    // memory used.
    if (&markers != mCellImagesMarkers || ratio != mCellImagesRatio || dpi != mCellImagesDpi
        || mCellImages.size() >= kMostCellImages) {
        mCellImages.clear();
        mCellImagesMarkers = &markers;
        mCellImagesRatio = ratio;
        mCellImagesDpi = dpi;
    }
    // A completed cell shows no countdown, so its number is left out of the key and completed
    // cells of the same colours and target mark share a picture.
    CellImageKey key{info.backgroundColor, info.foregroundColor, info.completion, info.hasTargetRange,
                     !info.completion && info.showCountdown ? std::abs(info.countdown) : kNoCountdown};
    const auto found = mCellImages.constFind(key);
    if (found != mCellImages.constEnd())
        return *found;
    const int side = static_cast<int>(columnWidth());
    // The size is in device pixels: side 18 at ratio 1.5 gives 27. Setting the ratio on the image
    // lets drawCell() go on working in points.
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Point-sized fonts scale with the resolution of the device painted on, so the image takes
    // over the target's. 96 dots per inch is 96 / 0.0254, rounded to 3780 per metre, which is also
    // the fallback.
    image.setDotsPerMeterX(painter && painter->device() ? qRound(painter->device()->logicalDpiX() / 0.0254) : 3780);
    image.setDotsPerMeterY(dpi > 0 ? qRound(dpi / 0.0254) : 3780);
    // A new QImage holds undefined pixels; clear ones let the widget's background show through
    // cells without a fill.
    image.fill(Qt::transparent);
    {
        // The guard makes this painter the current one, which drawCell() looks up. The block ends
        // both before the image is converted or stored, as an image must not be changed under an
        // active painter.
        QPainter cellPainter(&image);
        platform::GraphicsContextGuard context(&cellPainter, true);
        const NSRect cell = NSMakeRect(0, 0, static_cast<float>(side), static_cast<float>(side));
        drawCell(info, cell, InsetRectMaxY(InsetRectMaxX(cell, 1.0f), 1.0f), markers);
    }
    // A cell whose fill is opaque covers every pixel: copied without blending.
    const auto background =
        CDocumentWindowController::sharedColorInDictionaryForKey(info, &trevance::CellInfo::backgroundColor);
    if (background && background->alpha >= 1)
        image.convertTo(QImage::Format_RGB32);
    return *mCellImages.insert(key, image);
}

void CMainGridView::drawCellContentsInRect(NSRect rect)
{
    QPainter* painter = platform::GraphicsContext::currentPainter();
    const CModel* cells = model();
    if (!painter || !cells)
        return;
    const NSRange rows = verticalCellRangeForRect(rect);
    const NSRange columns = horizontalCellRangeForRect(rect);
    const trevance::CompletionMarkerImages& markers = trevance::CompletionMarkerImages::forPreference();
    // No check is needed here: a model is only returned when there is a controller.
    const int selectedRow = controller()->selectedCellRow();
    const int selectedColumn = controller()->selectedCellColumn();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    // Every cell of one look is the same picture: drawn once, then copied to each place.
    const bool copies = painter->transform().type() <= QTransform::TxTranslate;
    const float side = columnWidth();
    for (NSUInteger r = rows.location; r < rows.location + rows.length; ++r) {
        const unsigned row = static_cast<unsigned>(r);
        // The row range never goes past the model's row count, so the index is valid here.
        const CTask& task = *cells->taskAtIndex(row);
        for (NSUInteger c = columns.location; c < columns.location + columns.length; ++c) {
            const unsigned column = static_cast<unsigned>(c);
            const std::optional<trevance::CellInfo> info = cells->infoForTaskColumn(task, column);
            // A cell without info stays blank and gets no selection outline either.
            if (!info)
                continue;
            // rectForRowIndexColumnIndex and its content rect, without the intersections.
            const NSRect cell =
                NSMakeRect(static_cast<float>(column) * side, static_cast<float>(row) * side, side, side);
            const NSRect content = NSMakeRect(cell.origin.x, cell.origin.y, side - 1.0f, side - 1.0f);
            if (copies)
                painter->drawImage(QPoint(static_cast<int>(cell.origin.x), static_cast<int>(cell.origin.y)),
                                   cellImage(*info, markers, ratio));
            else
                drawCell(*info, cell, content, markers);
            // The outline is drawn over the copy and not into it, because the selection is not
            // part of a picture's key. It stays within the content, clear of the dividers painted
            // afterwards.
            if (trevance::signedIndex(row) == selectedRow && trevance::signedIndex(column) == selectedColumn)
                drawCellSelectionHighlightRect(content);
        }
    }
}
