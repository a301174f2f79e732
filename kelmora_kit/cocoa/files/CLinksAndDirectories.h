#pragma once

#include <QString>

// Makes `linkPath` a symbolic link to `target`: creates it when nothing is there; true at once
// when it already points there; false, changing nothing, when something other than a symbolic
// link is there. A link elsewhere is replaced atomically (a new link under a temporary name is
// renamed over it), so nothing but a link is ever replaced and no directory is ever removed.
bool EnsureSymbolicLinkAtPathPointsToPath(const QString& linkPath, const QString& target);

// Creates every missing folder of `path` from the first component on (links followed); false
// when a component is something other than a folder or cannot be created. Folders made before a
// failure stay.
bool DeepCreateDirectoryAtPath(const QString& path);
