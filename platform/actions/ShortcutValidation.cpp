/*
 * Watches a top-level window's key events and keeps the menu items bound to them current. On
 * ShortcutOverride the matching items are validated, so their enabled state is fresh when Qt goes
 * on to match shortcuts; a KeyPress only reads that state, and is swallowed with a beep when each
 * matching item is disabled. Both steps share one lookup, which turns the event into key sequences
 * and compares them with the shortcuts of the window's MenuAction descendants.
 */
#include "platform/actions/ShortcutValidation.h"

#include "platform/actions/MenuAction.h"
#include "platform/services/Beep.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform {
namespace {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

// The key sequences a key event can match, as Qt's shortcut map tries them.
QList<QKeySequence> candidateSequences(const QKeyEvent& event)
{
    // A modifier pressed alone, or a key Qt cannot name, gives no sequence, so it neither
    // validates an item nor beeps.
    if (isModifierKey(event.key()))
        return {};
    const QKeyCombination combination = event.keyCombination();
    QList<QKeySequence> sequences{QKeySequence(combination)};
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // Shortcuts are usually written without the keypad flag: Ctrl with 1 on the keypad yields
    // Ctrl+Num+1 and then Ctrl+1, and either may match.
    if (modifiers.testFlag(Qt::KeypadModifier))
        sequences.append(QKeySequence(QKeyCombination(modifiers & ~Qt::KeypadModifier, combination.key())));
    return sequences;
}

class ShortcutValidator : public QObject {
public:
    explicit ShortcutValidator(QWidget* window) : QObject(window), mWindow(window)
    {
        setObjectName(QStringLiteral("platform::ShortcutValidator"));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != mWindow)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // The pointers are guarded because validating one item may destroy another that is
            // still in the list.
            const QList<QPointer<MenuAction>> items = itemsForKey(*static_cast<QKeyEvent*>(event));
            for (const QPointer<MenuAction>& item : items) {
                if (item)
                    item->validate();
            }
            // The event goes on to the widget, which can still claim the key for itself.
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            const QList<QPointer<MenuAction>> items = itemsForKey(*static_cast<QKeyEvent*>(event));
            if (items.isEmpty())
                return false;
            // One enabled item is enough to let the key through; the beep needs all of them
            // disabled or gone.
            for (const QPointer<MenuAction>& item : items) {
                if (item && item->isEnabled())
                    return false;
            }
            beep();
            event->accept();
            return true;
        }
        return false;
    }

private:
    QList<QPointer<MenuAction>> itemsForKey(const QKeyEvent& event) const
    {
        QList<QPointer<MenuAction>> items;
        const QList<QKeySequence> sequences = candidateSequences(event);
        if (sequences.isEmpty() || !mWindow)
            return items;
        const QList<MenuAction*> all = mWindow->findChildren<MenuAction*>();
        for (MenuAction* item : all) {
            // The search covers all descendants, so it also finds items that act on a different
            // window.
            if (item->targetWindow() != mWindow)
                continue;
            const QList<QKeySequence> shortcuts = item->shortcuts();
            for (const QKeySequence& shortcut : shortcuts) {
                if (sequences.contains(shortcut)) {
                    items.append(item);
                    // An item with two matching shortcuts is listed once.
                    break;
                }
            }
        }
        return items;
    }

    QPointer<QWidget> mWindow;
};

} // namespace

void installShortcutValidation(QWidget* window)
{
    if (!window)
        return;
    // Calls for different widgets of one window all end at the same top-level widget, and so at
    // the same filter.
    window = window->window();
    // The object name is the mark of an earlier installation and must stay equal to the one set in
    // the constructor.
    if (window->findChild<QObject*>(QStringLiteral("platform::ShortcutValidator"), Qt::FindDirectChildrenOnly))
        return;
    new ShortcutValidator(window);
}

} // namespace platform
