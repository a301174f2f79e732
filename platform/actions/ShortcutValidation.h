#pragma once

class QWidget;

namespace platform {

// Makes a window validate its menu items before their shortcuts are matched: on ShortcutOverride
// (which Qt sends before it looks for a shortcut) every MenuAction of the window bound to the key
// is validated, so an item left disabled by an earlier validation fires once its target enables
// it, and an item its target disables does not fire. A key press of a disabled item's shortcut
// that no widget took then beeps, as the platform does for a key nobody answers. Installing it
// again does nothing.
void installShortcutValidation(QWidget* window);

} // namespace platform
