#pragma once

#include "platform/files/FileIdentity.h"
#include "platform/files/FileSearch.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

struct AliasResolutionOptions {
    QString searchRoot;                                      // empty: the home folder ($HOME)
    QString documentExtension = QStringLiteral(".trevance"); // files the search accepts; empty: any
    TreeSearchLimits searchLimits;                           // depth 6, one second
};

// A persistent reference to a file that survives renames, saves by rename and moves.
//
// Its bytes are a CBOR item tagged as self-describing CBOR (tag 55799) holding a map:
//   "format": "kelmora.alias", "version": 1, "path": absolute path (text),
//   "device", "inode": integers, "kind": "file" | "directory" | "link" | "other",
//   "birth": birth time in nanoseconds since the epoch (absent where the file system has none).
// Bytes that are not exactly such an item of a known version give no record.
class AliasRecord {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr qsizetype kMaxBytes = 64 * 1024;

    // The record of the object at `path` (links resolved); none when nothing is there.
    static std::optional<AliasRecord> forPath(const QString& path);
    static std::optional<AliasRecord> fromBytes(const QByteArray& bytes);

    QByteArray toBytes() const;

    const QString& path() const { return mPath; }
    const FileIdentity& identity() const { return mIdentity; }

    // The object's path now, tried in order: the recorded path when it still holds the object;
    // the recorded path when it holds a regular file (a save by rename gives a new inode); the
    // object inside the recorded folder (renamed in place); a bounded search below the search
    // root for the object among regular files of the document type (moved elsewhere).
    std::optional<QString> resolve(const AliasResolutionOptions& options = {}) const;

private:
    AliasRecord(QString path, FileIdentity identity) : mPath(std::move(path)), mIdentity(identity) {}

    QString mPath;
    FileIdentity mIdentity;
};

} // namespace platform
