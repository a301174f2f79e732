#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The folders that hold sound files under the freedesktop data folders, in the order of
// `dataFolders`: for each, "<data>/sounds" itself and then, theme by theme in name order, the
// folders of every sound theme there (a folder with an "index.theme"), as its "Directories" key
// lists them ("stereo" when it lists none). Only existing folders, each once.
QStringList freedesktopSoundFolders(const QStringList& dataFolders);

// The system's data folders ($XDG_DATA_DIRS) followed by the user's ($XDG_DATA_HOME).
QStringList systemThenUserDataFolders();

} // namespace platform
