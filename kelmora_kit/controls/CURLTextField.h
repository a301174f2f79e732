#pragma once

#include "platform/nib/NibObject.h"

#include <QColor>
#include <QLabel>
#include <QUrl>

// A text field showing a web address as a link: its text (plain, never markup) underlined in
// normalColor, in highlightColor while the left button is held with the pointer inside, opening
// the address (the text from the nib) through the platform's URL opener on a release inside.
// The whole field shows the hyperlink cursor.
class CURLTextField : public QLabel, public platform::NibObject {
    Q_OBJECT
public:
    explicit CURLTextField(QWidget* parent = nullptr);
    ~CURLTextField() override;

    static QColor normalColor();
    static QColor highlightColor();

    const QUrl& url() const { return mURL; }
    // The link's colour.
    QColor textColor() const { return mTextColor; }
    // Shows the text underlined in color.
    void setTextColor(const QColor& color);

    // Takes the address from the nib's text and shows it in normalColor.
    void awakeFromNib() override;

    // A point in this field's coordinates lies inside its frame.
    bool cursorInFrame(const QPointF& position) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QUrl mURL;
    QColor mTextColor;
    bool mTracking = false;
    bool mInside = false;
};
