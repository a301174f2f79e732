#pragma once

#include "platform/actions/MenuShortcut.h"

#include <QFlags>
#include <QString>

#include <vector>

namespace platform {

// One row of a menu table: an item sending an action, a separator, or a submenu.
//
//   const MenuTable kEditMenu{"Edit", {
//       {"undo", "Undo", QKeySequence::Undo},
//       MenuRow::separator(),
//       {"toggleCountdownPast", "Count Down Past Days", {}, MenuRow::Checkable},
//       MenuRow::menu("Sort", {{"sortTasksByName", "by Name"}, {"sortTasksByDueDate", "by Due Date"}}),
//   }};
//
// Titles are plain text: an ampersand shows as itself, there are no mnemonics.
struct MenuRow {
    enum Flag : unsigned {
        NoFlags = 0x0,
        Separator = 0x1, // a separator line; the other fields are ignored
        Checkable = 0x2, // the item shows a check mark, which its validator sets
        Submenu = 0x4,   // a submenu, even an empty one that code fills later
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    MenuRow() = default;
    MenuRow(QString action, QString title, MenuShortcut shortcut = {}, Flags flags = NoFlags,
            std::vector<MenuRow> submenu = {});

    QString action; // the action sent; for a submenu, the object name of its QMenu
    QString title;
    MenuShortcut shortcut;
    Flags flags;
    std::vector<MenuRow> submenu; // rows of a submenu; non-empty rows make the row a submenu

    bool isSeparator() const { return flags.testFlag(Separator); }
    bool isSubmenu() const { return !isSeparator() && (flags.testFlag(Submenu) || !submenu.empty()); }
    bool isCheckable() const { return flags.testFlag(Checkable); }

    static MenuRow separator();
    static MenuRow menu(QString title, std::vector<MenuRow> rows, QString name = {});
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MenuRow::Flags)

// The table of one menu: its title, its rows, and the object name of the QMenu made from it.
struct MenuTable {
    MenuTable() = default;
    MenuTable(QString title, std::vector<MenuRow> rows, QString name = {});

    QString title;
    std::vector<MenuRow> rows;
    QString name;
};

} // namespace platform
