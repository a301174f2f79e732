#pragma once

#include "platform/files/FileIdentity.h"

#include <QString>

#include <chrono>
#include <optional>

namespace platform {

// The entry of `folder` (not followed when it is a link) that is `identity`'s object.
std::optional<QString> findObjectInFolder(const QString& folder, const FileIdentity& identity);

struct TreeSearchLimits {
    int maxDepth = 6;                        // folders below the root that are entered
    std::chrono::milliseconds maxTime{1000}; // wall-clock budget of the whole search
};

// A breadth-first search below `root` for the regular file that is `identity`'s object and whose
// name ends in `extension` (any name when `extension` is empty). Links are never followed.
std::optional<QString> findRegularFileInTree(const QString& root, const FileIdentity& identity,
                                             const QString& extension, const TreeSearchLimits& limits = {});

} // namespace platform
