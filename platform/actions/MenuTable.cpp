#include "platform/actions/MenuTable.h"

namespace platform {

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
    row.flags = Submenu;
    row.submenu = std::move(rows);
    return row;
}

} // namespace platform
