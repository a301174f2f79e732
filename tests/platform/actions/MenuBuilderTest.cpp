/*
 * Builds menus from tables and checks the resulting Qt menus: their rows, names, shortcuts, target
 * window and place in the window. One shared table set holds the kinds of row to cover, and
 * `describe` turns a finished menu into lines of text that can be compared in one go. Expected
 * shortcuts are asked from Qt at run time, because standard keys differ between platforms. The
 * last test checks shortcut bindings alone, without a menu.
 */
#include "platform/actions/MenuBuilder.h"

#include "platform/actions/MenuAction.h"
#include "platform/actions/MenuShortcut.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::MenuAction;
using platform::MenuRow;
using platform::MenuShortcut;
using platform::MenuTable;

// Portable text keeps key names the same on every platform and in every language, so "Ctrl+1" can
// be written out in the expectations.
QString keys(const QList<QKeySequence>& sequences)
{
    return QKeySequence::listToString(sequences, QKeySequence::PortableText);
}

// One line per row, submenus indented: what a menu shows and sends.
QStringList describe(const QMenu* menu, const QString& indent = {})
{
    QStringList lines;
    // Separators are sorted out first, then submenus, then items. Each nested level adds two
    // blanks, so a row in "More" inside "Sort" is indented by four.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + "----";
        } else if (QMenu* submenu = action->menu()) {
            lines << indent + QStringLiteral("menu %1 '%2'").arg(submenu->objectName(), submenu->title());
            lines << describe(submenu, indent + "  ");
        } else if (auto* item = qobject_cast<MenuAction*>(action)) {
            lines << indent
                    + QStringLiteral("%1 '%2'%3 [%4]")
                          .arg(item->actionName(), item->text(), item->isCheckable() ? " checkable" : "",
                               keys(item->shortcuts()));
        } else {
            // An action of another class still gets a line, so an unexpected row makes the
            // comparison fail instead of being passed over.
            lines << indent + "foreign " + action->text();
        }
    }
    return lines;
}

// Works out the expected keys of an entry with a fallback: the platform's own bindings if it has
// some, otherwise the fallback alone. This keeps the test valid where Qt has no key for Quit or
// Save As.
QList<QKeySequence> bindingsOr(QKeySequence::StandardKey key, const QKeySequence& fallback)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    return bindings.isEmpty() ? QList<QKeySequence>{fallback} : bindings;
}

std::vector<MenuTable> testMenus()
{
    // Covers an empty submenu, separators, fallback keys, a checkable row, a menu two levels deep,
    // rows without a shortcut and a title with an ampersand. Tests below depend on the number of
    // items and on "R&D Tasks" being the last row of Edit.
    return {
        {"File",
         {
             {"newDocument", "New", QKeySequence::New},
             MenuRow::menu("Open Recent", {}, "openRecentMenu"),
             MenuRow::separator(),
             {"saveDocumentAs", "Save As...", MenuShortcut(QKeySequence::SaveAs, QKeySequence("Ctrl+Shift+S"))},
             {"terminate", "Quit", MenuShortcut(QKeySequence::Quit, QKeySequence("Ctrl+Q"))},
         },
         "fileMenu"},
        {"Edit",
         {
             {"undo", "Undo", QKeySequence::Undo},
             MenuRow::separator(),
             {"toggleCountdownPast", "Count Down Past Days", {}, MenuRow::Checkable},
             MenuRow::menu("Sort",
                           {{"sortTasksByName", "by Name", Qt::CTRL | Qt::Key_1},
                            MenuRow::separator(),
                            MenuRow::menu("More", {{"sortTasksByTrevance", "by Trevance"}}, "moreMenu")},
                           "sortMenu"),
             {"research", "R&D Tasks"},
         },
         "editMenu"},
    };
}

TEST(MenuBuilder, BuildsEveryRowOfTheTables)
{
    QWidget window;
    new QVBoxLayout(&window);
    QMenuBar* bar = platform::makeMenuBar(&window, testMenus());
    // Stops the test here on a wrong count, since the lines below index the list.
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "File");
    EXPECT_EQ(bar->actions()[1]->text(), "Edit");

    EXPECT_EQ(describe(bar->actions()[0]->menu()),
              (QStringList{
                  "newDocument 'New' [" + keys(QKeySequence::keyBindings(QKeySequence::New)) + "]",
                  "menu openRecentMenu 'Open Recent'",
                  "----",
                  "saveDocumentAs 'Save As...' [" + keys(bindingsOr(QKeySequence::SaveAs, QKeySequence("Ctrl+Shift+S")))
                      + "]",
                  "terminate 'Quit' [" + keys(bindingsOr(QKeySequence::Quit, QKeySequence("Ctrl+Q"))) + "]",
              }));
    // `describe` prints `text()`, in which the ampersand of "R&D" is doubled because Qt reads a
    // single one as the mark of a mnemonic.
    EXPECT_EQ(describe(bar->actions()[1]->menu()),
              (QStringList{
                  "undo 'Undo' [" + keys(QKeySequence::keyBindings(QKeySequence::Undo)) + "]",
                  "----",
                  "toggleCountdownPast 'Count Down Past Days' checkable []",
                  "menu sortMenu 'Sort'",
                  "  sortTasksByName 'by Name' [Ctrl+1]",
                  "  ----",
                  "  menu moreMenu 'More'",
                  "    sortTasksByTrevance 'by Trevance' []",
                  "research 'R&&D Tasks' []",
              }));
    EXPECT_EQ(bar->findChild<QMenu*>("editMenu"), bar->actions()[1]->menu());
    EXPECT_NE(bar->findChild<QMenu*>("openRecentMenu"), nullptr);
}

TEST(MenuBuilder, ItemsServeTheirWindowWithWindowShortcuts)
{
    QWidget window;
    // This window has no layout, unlike the one in the test above, and its items must still be
    // built and tied to it.
    QMenuBar* bar = platform::makeMenuBar(&window, testMenus());
    const QList<MenuAction*> items = bar->findChildren<MenuAction*>();
    // File gives three items (New, Save As and Quit) and Edit gives five: Undo, the checkable row,
    // the two sort rows and "R&D Tasks". Submenus and separators are not `MenuAction` objects and
    // do not count.
    ASSERT_EQ(items.size(), 8);
    for (const MenuAction* item : items) {
        EXPECT_EQ(item->targetWindow(), &window) << item->actionName().toStdString();
        EXPECT_EQ(item->shortcutContext(), Qt::WindowShortcut);
        EXPECT_EQ(item->defaultTitle(), item->title());
    }
    auto* research = bar->findChild<QMenu*>("editMenu")->actions().last();
    // `title()` gives the title as the table has it, with a single ampersand, while `text()` holds
    // the doubled form.
    EXPECT_EQ(static_cast<MenuAction*>(research)->title(), "R&D Tasks");
}

TEST(MenuBuilder, TheBarBecomesTheMenuBarOfAMainWindowOrOfTheLayout)
{
    QMainWindow mainWindow;
    QMenuBar* mainBar = platform::makeMenuBar(&mainWindow, testMenus());
    // `menuBar()` creates an empty bar when a main window has none, so the pointers are compared;
    // a non-null result would prove nothing.
    EXPECT_EQ(mainWindow.menuBar(), mainBar);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QMenuBar* bar = platform::makeMenuBar(&window, testMenus());
    EXPECT_EQ(layout->menuBar(), bar);
}

TEST(MenuBuilder, AContextMenuServesTheWindowItIsMadeFor)
{
    QWidget window;
    auto* view = new QWidget(&window);
    // Window and parent are different objects here: the view owns the menu, while its items act
    // for the window.
    QMenu* menu = platform::makeMenu({"Cell", {{"toggleCompletion", "Toggle Completion"}}, "cellMenu"}, &window, view);
    EXPECT_EQ(menu->parent(), view);
    EXPECT_EQ(menu->objectName(), "cellMenu");
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(static_cast<MenuAction*>(menu->actions()[0])->targetWindow(), &window);
}

TEST(MenuShortcut, BindingsOfStandardAndFixedKeys)
{
    struct Case {
        const char* label;
        MenuShortcut shortcut;
        QList<QKeySequence> expected;
    };
    const QKeySequence fallback("Ctrl+Alt+K");
    // A fallback counts just when the standard key has no binding. Copy keeps its own keys
    // although Ctrl+Alt+K is offered, UnknownKey with the fallback gives Ctrl+Alt+K, and
    // UnknownKey alone gives nothing.
    const std::vector<Case> cases{
        {"standard", QKeySequence::Copy, QKeySequence::keyBindings(QKeySequence::Copy)},
        {"standard with a fallback it does not need", MenuShortcut(QKeySequence::Copy, fallback),
         QKeySequence::keyBindings(QKeySequence::Copy)},
        {"unknown standard key", QKeySequence::UnknownKey, {}},
        {"unknown standard key with a fallback", MenuShortcut(QKeySequence::UnknownKey, fallback), {fallback}},
        {"fixed sequence", QKeySequence("Ctrl+T"), {QKeySequence("Ctrl+T")}},
        {"key combination", Qt::CTRL | Qt::SHIFT | Qt::Key_N, {QKeySequence("Ctrl+Shift+N")}},
        {"none", MenuShortcut(), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shortcut.bindings(), c.expected) << c.label;
        // `isEmpty()` has to agree with the bindings, so a standard key that resolves to nothing
        // counts as empty too.
        EXPECT_EQ(c.shortcut.isEmpty(), c.expected.isEmpty()) << c.label;
    }
}

} // namespace
