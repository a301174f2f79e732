#include "trevance/views/CTasksGridView.h"

#include "platform/geometry/QtGeometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/PaintEventContext.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/model/TaskNameDisplay.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

CTasksGridView::CTasksGridView(QWidget* parent) : CGridView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CTasksGridView::~CTasksGridView() = default;

float CTasksGridView::idealWidth() const
{
    const CModel* tasks = model();
    float widest = 0;
    if (tasks) {
        const QFontMetricsF metrics(titleFont());
        for (unsigned row = 0; row < tasks->rowCount(); ++row)
            widest = std::max(
                widest,
                static_cast<float>(metrics.horizontalAdvance(trevance::shownName(tasks->taskAtIndex(row)->name())))
                    + 16.0f);
    }
    const float total = 3 * TEXT_LEFT_MARGIN + widest;
    return std::clamp(std::trunc(total), 100.0f, 300.0f);
}

bool CTasksGridView::isRenaming() const
{
    return false;
}

void CTasksGridView::initiateRenameForSelectedRow()
{
}

void CTasksGridView::finishRename()
{
}

void CTasksGridView::abortRename()
{
}

void CTasksGridView::paintEvent(QPaintEvent* event)
{
    platform::PaintEventContext context(*this, *event);
    QPainter& painter = *platform::GraphicsContext::currentPainter();
    painter.fillRect(event->rect(), Qt::white);
    const CModel* tasks = model();
    if (!tasks)
        return;
    painter.setFont(titleFont());
    const NSRect dirty = platform::toNSRect(QRectF(event->rect()));
    const NSRange rows = verticalCellRangeForRect(dirty);
    for (auto row = static_cast<unsigned>(rows.location); row < rows.location + rows.length; ++row) {
        const NSRect text = contentRectForRowIndex(row);
        painter.drawText(platform::toQRectF(text).adjusted(16 + 2 * TEXT_LEFT_MARGIN, ROW_TOP_MARGIN, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop, trevance::shownName(tasks->taskAtIndex(row)->name()));
    }
    drawHorizontalDividersInRect(dirty);
}
