/*
 * Turns menu tables into Qt menus. makeMenuBar calls makeMenu for each table, which creates an
 * empty menu and has addMenuRows fill it, recursing for submenus. The same window is passed all
 * the way down, so the items share one responder chain. Item states are worked out when a menu is
 * about to show, not when it is built.
 */
#include "platform/actions/MenuBuilder.h"

#include "platform/actions/MenuAction.h"
#include "platform/actions/ShortcutValidation.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace platform {
namespace {

QString escapedForMenu(QString title)
{
    return title.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QMenu* makeEmptyMenu(const QString& title, const QString& name, QWidget* parent)
{
    auto* menu = new QMenu(escapedForMenu(title), parent);
    menu->setObjectName(name);
    // Passing the menu as context ends the connection with it, so the captured pointer can't
    // outlive the menu.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { validateMenuItems(menu); });
    return menu;
}

} // namespace

QMenuBar* makeMenuBar(QWidget* window, const std::vector<MenuTable>& menus)
{
    auto* bar = new QMenuBar(window);
    for (const MenuTable& table : menus)
        bar->addMenu(makeMenu(table, window, bar));
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window))
        mainWindow->setMenuBar(bar);
    else if (window && window->layout())
        window->layout()->setMenuBar(bar);
    // A shortcut can fire without its menu ever showing, so aboutToShow alone would leave the
    // item's enabled state out of date.
    if (window)
        installShortcutValidation(window->window());
    return bar;
}

QMenu* makeMenu(const MenuTable& table, QWidget* window, QWidget* parent)
{
    QMenu* menu = makeEmptyMenu(table.title, table.name, parent);
    addMenuRows(menu, table.rows, window);
    return menu;
}

void addMenuRows(QMenu* menu, const std::vector<MenuRow>& rows, QWidget* window)
{
    for (const MenuRow& row : rows) {
        if (row.isSeparator()) {
            menu->addSeparator();
        } else if (row.isSubmenu()) {
            // QMenu::addMenu takes no ownership; the parent given here is what deletes the
            // submenu.
            QMenu* submenu = makeEmptyMenu(row.title, row.action, menu);
            addMenuRows(submenu, row.submenu, window);
            menu->addMenu(submenu);
        } else {
            auto* item = new MenuAction(row.action, row.title, window, menu);
            item->setShortcuts(row.shortcut.bindings());
            item->setCheckable(row.isCheckable());
            menu->addAction(item);
        }
    }
}

void validateMenuItems(QMenu* menu)
{
    if (!menu)
        return;
    const QList<QAction*> items = menu->actions();
    for (QAction* item : items) {
        // Separators and submenu entries are plain QActions, so the cast passes over them.
        if (auto* menuAction = qobject_cast<MenuAction*>(item))
            menuAction->validate();
    }
}

} // namespace platform
