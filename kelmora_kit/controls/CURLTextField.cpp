/*
 * Turns a label into a clickable link by following one left-button press from start to end.
 * awakeFromNib reads the address once from the label's text, so text set later changes what is
 * shown but not what is opened. A press starts tracking, moves recolour the text as the pointer
 * crosses the edge, and the release ends tracking and may open the address.
 */
#include "kelmora_kit/controls/CURLTextField.h"

#include "kelmora_kit/cocoa/events/CCursorUtils.h"
#include "platform/nib/NibClassRegistry.h"
#include "platform/services/UrlOpener.h"

#include <QMouseEvent>
#include <QPalette>

namespace {
const platform::NibClassRegistration<CURLTextField> sRegistration;
} // namespace

CURLTextField::CURLTextField(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setCursor(HyperlinkCursor());
}

CURLTextField::~CURLTextField() = default;

QColor CURLTextField::normalColor()
{
    return QColor(0, 0, 255);
}

QColor CURLTextField::highlightColor()
{
    return QColor(255, 0, 255);
}

void CURLTextField::setTextColor(const QColor& color)
{
    mTextColor = color;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    colors.setColor(QPalette::Text, color);
    setPalette(colors);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void CURLTextField::awakeFromNib()
{
    // A nib's text is never markup here, whatever its format said.
    setTextFormat(Qt::PlainText);
    // Strict parsing leaves the URL invalid for malformed or empty text, and the release handler
    // then opens nothing.
    mURL = QUrl(text(), QUrl::StrictMode);
    setTextColor(normalColor());
}

bool CURLTextField::cursorInFrame(const QPointF& position) const
{
    return QRectF(rect()).contains(position);
}

void CURLTextField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    mTracking = true;
    mInside = cursorInFrame(event->position());
    setTextColor(mInside ? highlightColor() : normalColor());
    event->accept();
}

void CURLTextField::mouseMoveEvent(QMouseEvent* event)
{
    if (!mTracking || !event->buttons().testFlag(Qt::LeftButton)) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    const bool inside = cursorInFrame(event->position());
    // Recolours only on a crossing, since setTextColor sets the palette and font anew each time.
    if (inside != mInside) {
        mInside = inside;
        setTextColor(inside ? highlightColor() : normalColor());
    }
    event->accept();
}

void CURLTextField::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mTracking || event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    mTracking = false;
    mInside = false;
    setTextColor(normalColor());
    event->accept();
    // mInside is already reset, so the release position itself decides. Opening comes last, when
    // the field is back in its idle state.
    if (cursorInFrame(event->position()) && mURL.isValid())
        platform::openUrl(mURL);
}
