#pragma once

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace platform {

class ActionTarget;
struct MenuItemState;

// Carries actions by name to the first responder that takes them. The chain of a window runs
//   the window's focusWidget() (the window itself when nothing has focus) and its ancestors up to
//   the window, each that is an action target;
//   the window controller, then the document, registered for the window;
//   the application controller.
// A widget is an action target when it derives from ActionTarget, when one was registered for it
// with setWidgetTarget(), or when it is a standard text widget (see TextEditingTarget).
// Registrations end when the widget, the window or the target goes away. Main thread only.
class ResponderChain {
public:
    ResponderChain() = delete;

    // Links a window (a widget stands for its window) to its controller and its document; either
    // may be null, both null remove the links. The window controller calls this when it takes its
    // window; the links end when the window or a target goes away.
    static void setWindowResponders(QWidget* window, ActionTarget* windowController, ActionTarget* document);
    static ActionTarget* windowController(const QWidget* window);
    static ActionTarget* document(const QWidget* window);

    static void setApplicationController(ActionTarget* controller);
    static ActionTarget* applicationController();

    // Makes target answer for a widget that is no action target itself (null removes it).
    static void setWidgetTarget(QWidget* widget, ActionTarget* target);
    // The target answering for a widget, or null.
    static ActionTarget* targetForWidget(QWidget* widget);

    // The responders of a window in chain order, each once; only the application controller for
    // a null window.
    static QList<ActionTarget*> responders(QWidget* window);
    // The first responder of the window's chain that responds to the action, or null.
    static ActionTarget* targetForAction(const QString& action, QWidget* window);
    // Validates an item of the action with the target that would receive it; false (disabled)
    // when nobody responds. The item's title and check mark may change.
    static bool validateAction(const QString& action, MenuItemState& item, QWidget* window);

    // Sends the action along the chain of a window: the given one, else the window the sender
    // belongs to (a menu item's window, a widget's window), else the active window. Answers
    // whether a responder took it; an action nobody takes does nothing else (no beep), so code
    // may send actions that are optional.
    static bool sendAction(const QString& action, QObject* sender, QWidget* window = nullptr);

    // The window whose chain an action from sender starts in, or null.
    static QWidget* windowForSender(QObject* sender);

private:
    friend class ActionTarget;
    static void forgetTarget(const ActionTarget* target);
};

} // namespace platform
