#pragma once

#include "platform/files/FileIdentity.h"

#include <QString>

namespace platform {

// A file named inside a folder: the folder by path and identity, the file by name.
struct FSSpec {
    QString folderPath; // absolute, links resolved
    FileIdentity folder;
    QString name;
};

} // namespace platform
