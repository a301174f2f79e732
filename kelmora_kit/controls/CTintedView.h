#pragma once

#include "platform/nib/NibObject.h"

#include <QColor>
#include <QWidget>

#include <optional>

// A view that fills itself with one colour and outlines its bounds with another (a 1.5-wide
// stroke centred on the edge). Without a colour the part is not drawn.
class CTintedView : public QWidget, public platform::NibObject {
    Q_OBJECT
public:
    // The stroke's line width.
    static constexpr double sStrokeWidth = 1.5;

    explicit CTintedView(QWidget* parent = nullptr);
    ~CTintedView() override;

    const std::optional<QColor>& fillColor() const { return mFillColor; }
    const std::optional<QColor>& strokeColor() const { return mStrokeColor; }
    void setFillColor(const std::optional<QColor>& color);
    void setStrokeColor(const std::optional<QColor>& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> mFillColor;
    std::optional<QColor> mStrokeColor;
};
