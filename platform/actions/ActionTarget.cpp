#include "platform/actions/ActionTarget.h"

#include "platform/actions/MenuItemState.h"
#include "platform/actions/ResponderChain.h"

namespace platform {

ActionTarget::ActionTarget() = default;

ActionTarget::~ActionTarget()
{
    ResponderChain::forgetTarget(this);
}

bool ActionTarget::respondsToAction(const QString& action) const
{
    return mActions.contains(action);
}

void ActionTarget::performAction(const QString& action, QObject* sender)
{
    const auto found = mActions.constFind(action);
    if (found == mActions.constEnd() || !found->handler)
        return;
    // The handler may replace itself or destroy this target.
    const Handler handler = found->handler;
    handler(sender);
}

bool ActionTarget::validateAction(const QString& action, MenuItemState& item)
{
    // Only asked for actions this target responds to: without a validator they are enabled.
    const auto found = mActions.constFind(action);
    if (found == mActions.constEnd() || !found->validator)
        return true;
    const Validator validator = found->validator;
    return validator(item);
}

void ActionTarget::addAction(const QString& action, Handler handler, Validator validator)
{
    mActions.insert(action, Entry{std::move(handler), std::move(validator)});
}

void ActionTarget::removeAction(const QString& action)
{
    mActions.remove(action);
}

} // namespace platform
