#pragma once

class CDocumentWindowController;
class QMenu;
class QWidget;

namespace trevance {

// The context menu of the day cells for the selected cell: toggle its completion, and add, edit
// or delete its target range (each enabled as the menu validation of those commands says). The
// menu belongs to parent and deletes itself when it closes.
QMenu* makeCellMenu(CDocumentWindowController& controller, QWidget* parent);

} // namespace trevance
