/*
 * Builds the day cell menu from the controller's state at the time of the call: which entries are
 * enabled is decided once, here, and is not updated while the menu is open. Choosing an entry
 * calls a controller command that takes no arguments, so the row and column read here serve only
 * the enabling.
 */
#include "trevance/views/CellMenu.h"

#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/NoIndex.h"

#include <QMenu>
#include <QPointer>

namespace trevance {

QMenu* makeCellMenu(CDocumentWindowController& controller, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("cellMenu"));
    const unsigned row = unsignedIndex(controller.selectedCellRow());
    const unsigned column = unsignedIndex(controller.selectedCellColumn());
    // Becomes null when the controller is destroyed, so an entry triggered after that does
    // nothing.
    QPointer<CDocumentWindowController> target(&controller);
    const auto add = [&](const QString& title, void (CDocumentWindowController::*command)(), bool enabled) {
        QAction* action = menu->addAction(title);
        action->setEnabled(enabled);
        // The command pointer and the guarded controller are captured by value because add and its
        // parameters are gone by the time an entry is chosen. With the menu as context object, the
        // connection ends when the menu is deleted.
        QObject::connect(action, &QAction::triggered, menu, [target, command] {
            if (target)
                ((*target).*command)();
        });
    };
    add(QStringLiteral("Toggle Completion"), &CDocumentWindowController::actionToggleCompletionForCellSelection,
        controller.cellSelected());
    menu->addSeparator();
    add(QStringLiteral("New Target Range\u2026"), &CDocumentWindowController::newTargetRangeAtSelection,
        controller.canAddTargetRangeAt(row, column));
    add(QStringLiteral("Edit Target Range\u2026"), &CDocumentWindowController::editTargetRangeAtSelection,
        controller.selectedCellHasTargetRange());
    add(QStringLiteral("Delete Target Range"), &CDocumentWindowController::deleteTargetRangeAtSelection,
        controller.canDeleteTargetRangeAt(row, column));
    return menu;
}

} // namespace trevance
