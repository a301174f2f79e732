/*
 * Describes the menu bar of a document window as tables and builds it for a given window. The
 * tables are made once and shared by the windows, while each window gets a menu bar of its own.
 * The Open Recent submenu is the exception to the fixed content: it is refilled from the document
 * controller each time it is about to show. Its name constant links the table row to the lookup
 * that finds the menu again.
 */
#include "trevance/document/DocumentMenus.h"

#include "platform/actions/MenuBuilder.h"
#include "platform/document/DocumentController.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace trevance {
namespace {

using platform::MenuRow;
using platform::MenuTable;

// The first string of a command row is the name of its action. performClose and performZoom are
// the names that CDocumentWindowController::addWindowActions registers, so renaming one means
// changing it in both places.
std::vector<MenuTable> makeMenus()
{
    // Rows appear in the order written. Save As and Quit list an explicit key combination beside
    // the standard one, because Qt has no standard key for them on some platforms. The countdown
    // rows pass an empty shortcut only to reach the flag that makes them checkable. Open Recent
    // starts without rows of its own, as fillOpenRecentMenu supplies them later.
    return {
        MenuTable{QStringLiteral("File"),
                  {
                      {QStringLiteral("newDocument"), QStringLiteral("New"), QKeySequence::New},
                      {QStringLiteral("openDocument"), QStringLiteral("Open\u2026"), QKeySequence::Open},
                      MenuRow::menu(QStringLiteral("Open Recent"), {}, QString::fromLatin1(kOpenRecentMenuName)),
                      MenuRow::separator(),
                      {QStringLiteral("performClose"), QStringLiteral("Close"), QKeySequence::Close},
                      {QStringLiteral("saveDocument"), QStringLiteral("Save"), QKeySequence::Save},
                      {QStringLiteral("saveDocumentAs"),
                       QStringLiteral("Save As\u2026"),
                       {QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
                      {QStringLiteral("saveAllDocuments"), QStringLiteral("Save All")},
                      {QStringLiteral("revertDocumentToSaved"), QStringLiteral("Revert to Saved")},
                      MenuRow::separator(),
                      {QStringLiteral("terminate"),
                       QStringLiteral("Quit"),
                       {QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)}},
                  },
                  QStringLiteral("fileMenu")},
        MenuTable{QStringLiteral("Edit"),
                  {
                      {QStringLiteral("undo"), QStringLiteral("Undo"), QKeySequence::Undo},
                      {QStringLiteral("redo"), QStringLiteral("Redo"), QKeySequence::Redo},
                      MenuRow::separator(),
                      {QStringLiteral("cut"), QStringLiteral("Cut"), QKeySequence::Cut},
                      {QStringLiteral("copy"), QStringLiteral("Copy"), QKeySequence::Copy},
                      {QStringLiteral("paste"), QStringLiteral("Paste"), QKeySequence::Paste},
                      {QStringLiteral("delete"), QStringLiteral("Delete")},
                      {QStringLiteral("selectAll"), QStringLiteral("Select All"), QKeySequence::SelectAll},
                      MenuRow::separator(),
                      {QStringLiteral("orderFrontPreferencesPanel"), QStringLiteral("Preferences\u2026"),
                       QKeySequence::Preferences},
                  },
                  QStringLiteral("editMenu")},
        MenuTable{QStringLiteral("Task"),
                  {
                      {QStringLiteral("newTask"), QStringLiteral("New Task\u2026")},
                      {QStringLiteral("changeTaskStartDate"), QStringLiteral("Change Start Date\u2026")},
                      MenuRow::separator(),
                      {QStringLiteral("sortTasksByName"), QStringLiteral("Sort by Name")},
                      {QStringLiteral("sortTasksByDueDate"), QStringLiteral("Sort by Due Date")},
                      {QStringLiteral("sortTasksByPriority"), QStringLiteral("Sort by Priority")},
                      {QStringLiteral("sortTasksByTrevance"), QStringLiteral("Sort by Trevance")},
                      MenuRow::separator(),
                      {QStringLiteral("newTargetRange"), QStringLiteral("New Target Range\u2026")},
                      {QStringLiteral("editTargetRange"), QStringLiteral("Edit Target Range\u2026")},
                      {QStringLiteral("deleteTargetRange"), QStringLiteral("Delete Target Range")},
                  },
                  QStringLiteral("taskMenu")},
        MenuTable{
            QStringLiteral("View"),
            {
                {QStringLiteral("toggleCountdownPast"),
                 QStringLiteral("Countdown on Past Days"),
                 {},
                 MenuRow::Checkable},
                {QStringLiteral("toggleCountdownPresent"), QStringLiteral("Countdown Today"), {}, MenuRow::Checkable},
                {QStringLiteral("toggleCountdownFuture"),
                 QStringLiteral("Countdown on Future Days"),
                 {},
                 MenuRow::Checkable},
            },
            QStringLiteral("viewMenu")},
        MenuTable{QStringLiteral("Go"),
                  {
                      {QStringLiteral("goToToday"), QStringLiteral("Today")},
                      MenuRow::separator(),
                      {QStringLiteral("goToNextTargetRange"), QStringLiteral("Next Target Range")},
                      {QStringLiteral("goToPreviousTargetRange"), QStringLiteral("Previous Target Range")},
                  },
                  QStringLiteral("goMenu")},
        MenuTable{QStringLiteral("Window"),
                  {
                      {QStringLiteral("performZoom"), QStringLiteral("Zoom")},
                  },
                  QStringLiteral("windowMenu")},
        MenuTable{QStringLiteral("Help"),
                  {
                      {QStringLiteral("showHelp"), QStringLiteral("Trevance Help"), QKeySequence::HelpContents},
                      MenuRow::separator(),
                      {QStringLiteral("visitProductWebSite"), QStringLiteral("Trevance Web Site")},
                      {QStringLiteral("visitPublisherWebSite"), QStringLiteral("Zorvane Web Site")},
                      {QStringLiteral("checkForUpdate"), QStringLiteral("Check for Update\u2026")},
                      MenuRow::separator(),
                      {QStringLiteral("orderFrontAboutPanel"), QStringLiteral("About Trevance")},
                  },
                  QStringLiteral("helpMenu")},
    };
}

// Rebuilds the submenu from nothing, so files opened or cleared since it was last shown, from this
// or another window, are taken into account.
void fillOpenRecentMenu(QMenu* menu)
{
    // Removes the items of the previous showing; without it the list would grow with each opening.
    // QMenu also deletes the actions it owns, and their connections go with them.
    menu->clear();
    platform::DocumentController* controller = platform::DocumentController::sharedDocumentController();
    const QStringList files = controller->recentDocumentFileNames();
    for (const QString& path : files) {
        // Only the file name is shown, and an ampersand is doubled because Qt would otherwise take
        // it as the mark of a shortcut letter: "R&D" becomes "R&&D" and is displayed as "R&D".
        QAction* item = menu->addAction(QFileInfo(path).fileName().replace(QLatin1Char('&'), QLatin1String("&&")));
        // The full path tells apart files of the same name in different folders.
        item->setToolTip(path);
        // The path is captured by value, since the loop's reference and the list are gone by the
        // time the item is chosen. The controller is asked for anew at that point.
        QObject::connect(item, &QAction::triggered, menu, [path] {
            platform::DocumentController::sharedDocumentController()->openDocumentWithContentsOfFile(path);
        });
    }
    // With no recent files the menu holds just the disabled Clear Menu item, without a separator
    // above it.
    if (!files.isEmpty())
        menu->addSeparator();
    QAction* clear = menu->addAction(QStringLiteral("Clear Menu"));
    clear->setEnabled(!files.isEmpty());
    // Nothing is removed from this menu here; the next aboutToShow builds it again from the
    // emptied list.
    QObject::connect(clear, &QAction::triggered, menu,
                     [] { platform::DocumentController::sharedDocumentController()->clearRecentDocuments(); });
}

} // namespace

// The reference stays valid for the rest of the program, so callers may keep it. Changes to the
// tables would reach windows created later, which is why it is const.
const std::vector<platform::MenuTable>& documentWindowMenus()
{
    // Built on the first call, not at program start, so it does not depend on the order in which
    // other static objects are set up.
    static const std::vector<MenuTable> menus = makeMenus();
    return menus;
}

// Call once for each window; loadWindow does so after the window's responders have been set.
void installDocumentWindowMenus(QMainWindow* window)
{
    QMenuBar* bar = platform::makeMenuBar(window, documentWindowMenus());
    // The submenu is found by its object name, so the table row and this lookup have to use the
    // same constant. The menu is also the context of the connection, which therefore ends when the
    // menu is destroyed, and the captured pointer is not used after that.
    if (auto* recent = bar->findChild<QMenu*>(QString::fromLatin1(kOpenRecentMenuName)))
        QObject::connect(recent, &QMenu::aboutToShow, recent, [recent] { fillOpenRecentMenu(recent); });
}

} // namespace trevance
