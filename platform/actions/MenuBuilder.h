#pragma once

#include "platform/actions/MenuTable.h"

#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

namespace platform {

// Makes the menu bar of a window from one table per menu. Every item is a MenuAction sending its
// action along the window's responder chain; each menu validates its items when it is about to
// show, and the window validates an item before its shortcut (a window shortcut) is matched. The
// bar becomes the window's menu bar when the window is a QMainWindow, else the menu bar of its
// layout when it has one; otherwise the caller places it.
QMenuBar* makeMenuBar(QWidget* window, const std::vector<MenuTable>& menus);

// Makes one menu (a context menu, or a menu to add elsewhere) whose items serve the responder
// chain of window; parent owns it (null: the caller does).
QMenu* makeMenu(const MenuTable& table, QWidget* window, QWidget* parent = nullptr);

// Adds the rows to a menu, for the responder chain of window.
void addMenuRows(QMenu* menu, const std::vector<MenuRow>& rows, QWidget* window);

// Validates every MenuAction item of the menu (submenus validate when they show).
void validateMenuItems(QMenu* menu);

} // namespace platform
