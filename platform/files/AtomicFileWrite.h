#pragma once

#include "platform/services/Result.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace platform {

// Replaces the file at path by data so that the path always names either the old contents or all
// of the new: the data is written and synced in an unnamed file of the same folder, linked as
// temporaryPathForAtomicWrite(path) and renamed over the file. A file that is there keeps its
// permissions; a symbolic link is followed, so the file it names is replaced. The name of the
// temporary is fixed per file, so a save interrupted between the link and the rename leaves at
// most that one file behind, which the next save replaces; no other file is ever removed.
// On failure the file is untouched and the error says why.
Result<void> writeFileAtomically(const QString& path, QByteArrayView data);

// The hidden file of the folder that holds the new contents between their link and the rename:
// "Chores.trevance" -> ".Chores.trevance.saving".
QString temporaryPathForAtomicWrite(const QString& path);

// For tests: runs between the link and the rename (a test may end the process there).
void setAtomicWriteInterruptionForTesting(std::function<void()> interruption);

} // namespace platform
