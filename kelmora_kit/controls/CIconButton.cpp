/*
 * Fixes a push button's look and behaviour and swallows mouse presses while clicks are ignored;
 * the same setup runs on construction and again after nib loading.
 */
#include "kelmora_kit/controls/CIconButton.h"

#include "platform/nib/NibClassRegistry.h"

#include <QMouseEvent>

namespace {
const platform::NibClassRegistration<CIconButton> sRegistration;
} // namespace

CIconButton::CIconButton(QWidget* parent) : QPushButton(parent)
{
    setup();
}

CIconButton::~CIconButton() = default;

void CIconButton::awakeFromNib()
{
    setup();
}

void CIconButton::setup()
{
    // Momentary, borderless, image only; it looks pushed in while held.
    setCheckable(false);
    setFlat(true);
    setText(QString());
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::NoFocus);
}

void CIconButton::mousePressEvent(QMouseEvent* event)
{
    // Accepting without calling the base keeps the press from the parent widget; the button never
    // goes down, so the release emits no clicked().
    if (mIgnoresClicks) {
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void CIconButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (mIgnoresClicks) {
        event->accept();
        return;
    }
    QPushButton::mouseDoubleClickEvent(event);
}
