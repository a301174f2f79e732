#pragma once

#include <QString>
#include <QStringList>

// Lists of paths. Input order is kept; folder listings come in name order (code-unit order)
// so that they are the same on every file system. Existence and kinds follow links.

// The last path component, without its extension when `stripExtension`.
QString LastPathComponent(const QString& path, bool stripExtension);
QStringList LastPathComponents(const QStringList& paths, bool stripExtension);
// The paths sorted by their last components compared case-insensitively (stable).
QStringList SortedPathsByLastPathComponent(const QStringList& paths);

// The names of the entries of `folder` that are folders.
QStringList DirectoriesInDirectory(const QString& folder);

QStringList ExistingPaths(const QStringList& paths);
QStringList ExistingDirectories(const QStringList& paths);
QStringList ExistingFiles(const QStringList& paths);

// The full paths of the entries of `folder` that are existing non-folders whose extension is one
// of `extensions` (matched exactly).
QStringList FilesInDirectoryWithExtensions(const QString& folder, const QStringList& extensions);
QStringList FilesInDirectoryWithExtension(const QString& folder, const QString& extension);
// The lists of each folder one after another.
QStringList FilesInDirectoriesWithExtensions(const QStringList& folders, const QStringList& extensions);
