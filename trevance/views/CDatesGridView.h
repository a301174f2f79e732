#pragma once

#include "trevance/views/CGridView.h"

// The date row: one rotated title per day column over the column's colour, the selected
// column's title outlined. It does not take the focus.
class CDatesGridView : public CGridView {
    Q_OBJECT
public:
    explicit CDatesGridView(QWidget* parent = nullptr);
    ~CDatesGridView() override;

    // The rectangle in the coordinate system rotated by 90 degrees.
    static NSRect rotateRect(NSRect rect);
    NSRect rotatedRectForColumnIndex(unsigned column) const;
    NSRect rotatedContentRectForColumnIndex(unsigned column) const;
    // The height of the date row: the widest title of the first 365 columns plus the margins,
    // measured once per process (0 without a model before the first measurement).
    float idealHeight() const;
    void drawColumnTitlesInRect(NSRect rect);

protected:
    void paintEvent(QPaintEvent* event) override;
};
