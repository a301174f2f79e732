#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

// What identifies a file system object independently of its path: device, inode and, where the
// file system records it, the birth time (which tells a reused inode from the original).
struct FileIdentity {
    enum class Kind { Regular, Directory, SymbolicLink, Other };

    quint64 device = 0;
    quint64 inode = 0;
    Kind kind = Kind::Other;
    std::optional<qint64> birthNanoseconds; // since the epoch

    // The object at `path`; links are followed unless `followLinks` is false.
    static std::optional<FileIdentity> ofPath(const QString& path, bool followLinks = true);

    // Same device and inode, same kind, and the same birth time when both know one.
    bool isSameObject(const FileIdentity& other) const;
};

} // namespace platform
