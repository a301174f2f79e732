#pragma once

#include "trevance/views/CClipView.h"

// The task column's clip view: it takes the drops of tasks and hands every drag event to the
// task column it holds.
class CTasksClipView : public CClipView {
    Q_OBJECT
public:
    explicit CTasksClipView(QWidget* parent = nullptr);
    ~CTasksClipView() override;
};
