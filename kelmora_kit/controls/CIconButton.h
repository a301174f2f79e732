#pragma once

#include "platform/nib/NibObject.h"

#include <QPushButton>

// A borderless button that shows only its icon, can be told to ignore mouse clicks and takes
// no focus.
class CIconButton : public QPushButton, public platform::NibObject {
    Q_OBJECT
public:
    explicit CIconButton(QWidget* parent = nullptr);
    ~CIconButton() override;

    bool ignoresClicks() const { return mIgnoresClicks; }
    void setIgnoresClicks(bool ignoresClicks) { mIgnoresClicks = ignoresClicks; }

    void awakeFromNib() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setup();

    bool mIgnoresClicks = false;
};
