#pragma once

#include <QString>

class QAction;

namespace platform {

// A menu item while its action is validated. The validator answers whether the item is enabled
// and may change its title and check mark here; the menu applies them afterwards.
struct MenuItemState {
    QString action;          // the action name
    QString title;           // the shown title, plain text (no mnemonics); starts as the current one
    QString defaultTitle;    // the title the menu table gave the item
    bool checked = false;    // the check mark; starts as the current one
    QAction* item = nullptr; // the item validated, null when validated without one
};

} // namespace platform
