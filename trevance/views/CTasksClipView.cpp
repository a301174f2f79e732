#include "trevance/views/CTasksClipView.h"

CTasksClipView::CTasksClipView(QWidget* parent) : CClipView(parent)
{
}

CTasksClipView::~CTasksClipView() = default;
