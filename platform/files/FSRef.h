#pragma once

#include "platform/files/FileIdentity.h"

#include <QString>

namespace platform {

// A reference to an existing file system object: where it was and what it is, so that it is
// still found after a rename inside its folder.
struct FSRef {
    QString path; // absolute, links resolved
    FileIdentity identity;
};

} // namespace platform
