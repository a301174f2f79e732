#pragma once

#include "kelmora_kit/controls/CSplitterView.h"

// A horizontal bar between a lower and an upper area; its coordinate is its min-Y edge, measured
// upwards from the bottom of its parent.
class CHorizontalSplitterView : public CSplitterView {
    Q_OBJECT
public:
    explicit CHorizontalSplitterView(QWidget* parent = nullptr);
    ~CHorizontalSplitterView() override;

    float dragCoordFromMousePoint(NSPoint point) const override { return point.y; }
    float dragOffsetFromClickPoint(NSPoint point) const override { return point.y; }
    QCursor splitterCursor() const override;
};
