#pragma once

#include "platform/actions/MenuTable.h"

#include <vector>

class QMainWindow;

namespace trevance {

// The menus of a document window, one table per menu: File, Edit, Task, View, Go, Window.
const std::vector<platform::MenuTable>& documentWindowMenus();

// The object name of the File menu's Open Recent submenu.
inline constexpr const char* kOpenRecentMenuName = "openRecentMenu";

// Gives the window its menu bar. The Open Recent submenu lists the document controller's recent
// documents each time it opens.
void installDocumentWindowMenus(QMainWindow* window);

} // namespace trevance
