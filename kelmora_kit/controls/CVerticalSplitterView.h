#pragma once

#include "kelmora_kit/controls/CSplitterView.h"

// A vertical bar between a left and a right area; its coordinate is its min-X edge.
class CVerticalSplitterView : public CSplitterView {
    Q_OBJECT
public:
    explicit CVerticalSplitterView(QWidget* parent = nullptr);
    ~CVerticalSplitterView() override;

    float dragCoordFromMousePoint(NSPoint point) const override { return point.x; }
    float dragOffsetFromClickPoint(NSPoint point) const override { return point.x; }
    QCursor splitterCursor() const override;
};
