/*
 * Finds who handles a named action and calls it. sendAction and validateAction both go through
 * targetForAction, which takes the first match in the list built by responders, so an item is
 * validated by the target that would receive it. All links live in one registry of unowned
 * pointers. Two paths keep it free of dead entries: watch drops a destroyed widget or window, and
 * forgetTarget, called from ~ActionTarget, drops a destroyed target.
 */
#include "platform/actions/ResponderChain.h"

#include "platform/actions/ActionTarget.h"
#include "platform/actions/MenuAction.h"
#include "platform/actions/MenuItemState.h"
#include "platform/actions/TextEditingTarget.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <unordered_map>
#include <unordered_set>

namespace platform {
namespace {

// Either link may be null; an entry whose links are both null is removed.
struct WindowLinks {
    ActionTarget* windowController = nullptr;
    ActionTarget* document = nullptr;
};

// The keys serve as addresses only and are not dereferenced, so they can still be looked up while
// the object is being destroyed.
struct Registry {
    std::unordered_map<const QObject*, WindowLinks> windows;
    std::unordered_map<const QObject*, ActionTarget*> widgets;
    std::unordered_set<const QObject*> watched;
    ActionTarget* applicationController = nullptr;
};

// Never destroyed: widgets may still go away while static objects are destroyed.
Registry& registry()
{
    static auto* const sRegistry = new Registry;
    return *sRegistry;
}

// Drops the registrations of an object when it is destroyed.
void watch(QObject* object)
{
    Registry& r = registry();
    // An object registered again is already watched; a second connection would only repeat the
    // cleanup.
    if (!r.watched.insert(object).second)
        return;
    QObject::connect(object, &QObject::destroyed, [object] {
        Registry& current = registry();
        current.watched.erase(object);
        current.windows.erase(object);
        current.widgets.erase(object);
    });
}

// The window a widget belongs to; a popup menu belongs to the window of the widget it pops up from.
QWidget* owningWindow(QWidget* widget)
{
    // Climbs through nested menus: a "Sort" submenu leads to its parent "Edit", then to the menu
    // bar, whose window is the main window. A menu without a parent counts as its own window.
    while (widget) {
        QWidget* top = widget->window();
        if (qobject_cast<QMenu*>(top) && top->parentWidget()) {
            widget = top->parentWidget();
            continue;
        }
        return top;
    }
    return nullptr;
}

// One target may answer for several places in the chain; it keeps the earliest.
void appendOnce(QList<ActionTarget*>& list, ActionTarget* target)
{
    if (target && !list.contains(target))
        list.append(target);
}

} // namespace

void ResponderChain::setWindowResponders(QWidget* window, ActionTarget* windowController, ActionTarget* document)
{
    if (!window)
        return;
    // Links are stored under the top-level window, while the two getters look up the exact pointer
    // they are given, so those need the window itself.
    window = window->window();
    Registry& r = registry();
    if (!windowController && !document) {
        r.windows.erase(window);
        return;
    }
    watch(window);
    r.windows[window] = WindowLinks{windowController, document};
}

ActionTarget* ResponderChain::windowController(const QWidget* window)
{
    const Registry& r = registry();
    const auto found = r.windows.find(window);
    return found == r.windows.end() ? nullptr : found->second.windowController;
}

ActionTarget* ResponderChain::document(const QWidget* window)
{
    const Registry& r = registry();
    const auto found = r.windows.find(window);
    return found == r.windows.end() ? nullptr : found->second.document;
}

void ResponderChain::setApplicationController(ActionTarget* controller)
{
    registry().applicationController = controller;
}

ActionTarget* ResponderChain::applicationController()
{
    return registry().applicationController;
}

void ResponderChain::setWidgetTarget(QWidget* widget, ActionTarget* target)
{
    if (!widget)
        return;
    Registry& r = registry();
    if (!target) {
        r.widgets.erase(widget);
        return;
    }
    watch(widget);
    r.widgets[widget] = target;
}

ActionTarget* ResponderChain::targetForWidget(QWidget* widget)
{
    if (!widget)
        return nullptr;
    const Registry& r = registry();
    // An explicit registration wins over the widget's own ActionTarget base and over standard text
    // handling.
    if (const auto found = r.widgets.find(widget); found != r.widgets.end())
        return found->second;
    // QWidget and ActionTarget are unrelated bases, so only a dynamic_cast can cross from one to
    // the other.
    if (auto* target = dynamic_cast<ActionTarget*>(widget))
        return target;
    return TextEditingTarget::forWidget(widget);
}

QList<ActionTarget*> ResponderChain::responders(QWidget* window)
{
    QList<ActionTarget*> chain;
    if (window) {
        window = owningWindow(window);
        // focusWidget() is remembered per window, so the chain still starts at the right widget
        // while the window is inactive.
        QWidget* widget = window->focusWidget();
        if (!widget || widget->window() != window)
            widget = window;
        for (; widget; widget = widget->parentWidget()) {
            appendOnce(chain, targetForWidget(widget));
            // Stops at the window: a dialog's parentWidget() would otherwise lead on into the
            // window that owns it.
            if (widget == window)
                break;
        }
        appendOnce(chain, windowController(window));
        appendOnce(chain, document(window));
    }
    appendOnce(chain, applicationController());
    return chain;
}

ActionTarget* ResponderChain::targetForAction(const QString& action, QWidget* window)
{
    const QList<ActionTarget*> chain = responders(window);
    for (ActionTarget* target : chain) {
        if (target->respondsToAction(action))
            return target;
    }
    return nullptr;
}

bool ResponderChain::validateAction(const QString& action, MenuItemState& item, QWidget* window)
{
    ActionTarget* target = targetForAction(action, window);
    // The first responder's answer is final; if it refuses, no later one is asked.
    return target && target->validateAction(action, item);
}

bool ResponderChain::sendAction(const QString& action, QObject* sender, QWidget* window)
{
    // The caller's string may live in an object the action destroys.
    const QString name = action;
    // Validation is not repeated here; performAction has to check its own preconditions.
    ActionTarget* target = targetForAction(name, window ? window : windowForSender(sender));
    if (!target)
        return false;
    target->performAction(name, sender);
    // Neither the target nor the sender is touched after the call, since the action may have
    // destroyed them.
    return true;
}

QWidget* ResponderChain::windowForSender(QObject* sender)
{
    // Asked first because a context menu may have no parent that would lead to a window.
    if (auto* item = qobject_cast<MenuAction*>(sender)) {
        if (QWidget* window = item->targetWindow())
            return window;
    }
    // Otherwise the nearest widget among the sender and its QObject parents decides.
    for (QObject* object = sender; object; object = object->parent()) {
        if (object->isWidgetType())
            return owningWindow(static_cast<QWidget*>(object));
    }
    return QApplication::activeWindow();
}

// Runs while the target is being destroyed, so it only compares addresses. The whole registry is
// searched because one target may be registered in several places.
void ResponderChain::forgetTarget(const ActionTarget* target)
{
    Registry& r = registry();
    for (auto it = r.widgets.begin(); it != r.widgets.end();) {
        if (it->second == target)
            it = r.widgets.erase(it);
        else
            ++it;
    }
    for (auto it = r.windows.begin(); it != r.windows.end();) {
        if (it->second.windowController == target)
            it->second.windowController = nullptr;
        if (it->second.document == target)
            it->second.document = nullptr;
        // A window whose controller is gone keeps its entry as long as a document is still linked.
        if (!it->second.windowController && !it->second.document)
            it = r.windows.erase(it);
        else
            ++it;
    }
    if (r.applicationController == target)
        r.applicationController = nullptr;
}

} // namespace platform
