/*
 * Ties a menu item to the responder chain by action name. Triggering runs send, which dispatches
 * the name from the target window; validate hands the chain a copy of the current title and check
 * mark, then applies what comes back.
 */
#include "platform/actions/MenuAction.h"

#include "platform/actions/MenuItemState.h"
#include "platform/actions/ResponderChain.h"

#include <QWidget>

namespace platform {
namespace {

QString escapedForMenu(QString title)
{
    // Qt reads a single ampersand as a mnemonic mark, so "Cut & Paste" is passed as "Cut &&
    // Paste".
    return title.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

MenuAction::MenuAction(const QString& actionName, const QString& title, QWidget* targetWindow, QObject* parent)
    : QAction(parent)
    , mActionName(actionName)
    , mTitle(title)
    , mDefaultTitle(title)
    , mTargetWindow(targetWindow ? targetWindow->window() : nullptr)
{
    setText(escapedForMenu(title));
    // Keeps Qt from moving the item into the macOS application menu because of its text.
    setMenuRole(QAction::NoRole);
    setShortcutContext(Qt::WindowShortcut);
    connect(this, &QAction::triggered, this, &MenuAction::send);
}

MenuAction::~MenuAction() = default;

void MenuAction::setTitle(const QString& title)
{
    if (title == mTitle)
        return;
    mTitle = title;
    setText(escapedForMenu(title));
}

bool MenuAction::validate()
{
    MenuItemState item{mActionName, mTitle, mDefaultTitle, isChecked(), this};
    const QPointer<MenuAction> guard(this);
    const bool enabled = ResponderChain::validateAction(mActionName, item, mTargetWindow);
    // A validator may destroy this item; no member may be touched after that.
    if (!guard)
        return false;
    setEnabled(enabled);
    setTitle(item.title);
    if (item.checked != isChecked()) {
        // Only a checkable item shows a check mark, so one made without that flag gains it here.
        setCheckable(true);
        setChecked(item.checked);
    }
    return enabled;
}

void MenuAction::send()
{
    // The action may destroy this item together with its window.
    const QString action = mActionName;
    QWidget* const window = mTargetWindow;
    ResponderChain::sendAction(action, this, window);
}

} // namespace platform
