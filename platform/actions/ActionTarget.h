#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QObject;

namespace platform {

struct MenuItemState;

// An object that answers actions carried by name along the responder chain: widgets (as a mixin
// next to QWidget, or registered with ResponderChain::setWidgetTarget), window controllers,
// documents and the application controller.
//
// The default implementation answers the actions added with addAction(); a subclass may instead
// override the three virtuals. A target that goes away leaves every place of the responder chain
// where it was registered.
class ActionTarget {
public:
    using Handler = std::function<void(QObject* sender)>;
    using Validator = std::function<bool(MenuItemState& item)>;

    ActionTarget();
    virtual ~ActionTarget();
    ActionTarget(const ActionTarget&) = delete;
    ActionTarget& operator=(const ActionTarget&) = delete;

    // Whether this target takes the action; the first responder that does receives it.
    virtual bool respondsToAction(const QString& action) const;
    // Carries out the action. A command still checks its own preconditions here and refuses
    // (beeping where the user asked for it) when they do not hold.
    virtual void performAction(const QString& action, QObject* sender);
    // Answers whether the item of an action this target responds to is enabled; may set the
    // item's title and check mark. Actions without a validator (also those a subclass answers by
    // overriding respondsToAction) are always enabled.
    virtual bool validateAction(const QString& action, MenuItemState& item);

protected:
    // Adds or replaces the handler of an action.
    void addAction(const QString& action, Handler handler, Validator validator = {});
    void removeAction(const QString& action);

private:
    struct Entry {
        Handler handler;
        Validator validator;
    };
    QHash<QString, Entry> mActions;
};

} // namespace platform
