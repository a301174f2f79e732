/*
 * Builds the plain values that describe menus, moving the by-value arguments into the fields.
 */
#include "platform/actions/MenuTable.h"

namespace platform {

MenuRow::MenuRow(QString action, QString title, MenuShortcut shortcut, Flags flags, std::vector<MenuRow> submenu)
    : action(std::move(action))
    , title(std::move(title))
    , shortcut(std::move(shortcut))
    , flags(flags)
    , submenu(std::move(submenu))
{
}

MenuRow MenuRow::separator()
{
    MenuRow row;
    row.flags = Separator;
    return row;
}

MenuRow MenuRow::menu(QString title, std::vector<MenuRow> rows, QString name)
{
    MenuRow row;
    row.action = std::move(name);
    row.title = std::move(title);
    // Needed for empty rows: menu("Recent", {}) without the flag would fail isSubmenu() and be
    // built as an ordinary item.
    row.flags = Submenu;
    row.submenu = std::move(rows);
    return row;
}

MenuTable::MenuTable(QString title, std::vector<MenuRow> rows, QString name)
    : title(std::move(title)), rows(std::move(rows)), name(std::move(name))
{
}

} // namespace platform
