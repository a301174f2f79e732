/*
 * Derives, sorts and filters lists of paths and lists the contents of folders. Folder listings
 * start from entryNames, which fixes the order, and then test each name joined to its folder. The
 * Existing functions share filtered and differ only in the test they hand to it. The file system
 * is queried at each call and nothing is cached, so a result describes the moment it was made.
 */
#include "kelmora_kit/cocoa/files/CPathLists.h"

#include "platform/text/PathStrings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QStringList entryNames(const QString& folder)
{
    // An empty path would make QDir list the current directory.
    if (folder.isEmpty())
        return {};
    // The System flag also brings in links with missing targets, so callers still have to test
    // that an entry exists.
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    return names;
}

template <class Keep> QStringList filtered(const QStringList& paths, Keep keep)
{
    QStringList result;
    // Empty strings are dropped before the test runs; duplicates are kept.
    for (const QString& path : paths)
        if (!path.isEmpty() && keep(QFileInfo(path)))
            result.append(path);
    return result;
}

} // namespace

QString LastPathComponent(const QString& path, bool stripExtension)
{
    const QString last = platform::lastPathComponent(path);
    // The extension is removed after the component is isolated, so a dot in a parent folder's name
    // plays no part.
    return stripExtension ? platform::stringByDeletingPathExtension(last) : last;
}

QStringList LastPathComponents(const QStringList& paths, bool stripExtension)
{
    QStringList result;
    result.reserve(paths.size());
    for (const QString& path : paths)
        result.append(LastPathComponent(path, stripExtension));
    return result;
}

QStringList SortedPathsByLastPathComponent(const QStringList& paths)
{
    QStringList sorted = paths;
    // "x/A.txt" and "y/a.txt" compare equal here, and the stable sort leaves them in input order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(platform::lastPathComponent(a), platform::lastPathComponent(b), Qt::CaseInsensitive)
            < 0;
    });
    return sorted;
}

QStringList DirectoriesInDirectory(const QString& folder)
{
    QStringList result;
    // The name must be joined to the folder for the test, or it would be looked up in the current
    // directory; the result holds the bare name.
    for (const QString& name : entryNames(folder))
        if (QFileInfo(platform::stringByAppendingPathComponent(folder, name)).isDir())
            result.append(name);
    return result;
}

QStringList ExistingPaths(const QStringList& paths)
{
    return filtered(paths, [](const QFileInfo& info) { return info.exists(); });
}

QStringList ExistingDirectories(const QStringList& paths)
{
    return filtered(paths, [](const QFileInfo& info) { return info.isDir(); });
}

QStringList ExistingFiles(const QStringList& paths)
{
    // isDir is also false for a missing path, so existence has to be tested separately.
    return filtered(paths, [](const QFileInfo& info) { return info.exists() && !info.isDir(); });
}

QStringList FilesInDirectoryWithExtensions(const QString& folder, const QStringList& extensions)
{
    QStringList result;
    for (const QString& name : entryNames(folder)) {
        // Comparing the extension first spares a file system query for names that cannot match.
        // Case counts: "TXT" does not match "txt".
        if (!extensions.contains(platform::pathExtension(name)))
            continue;
        const QString path = platform::stringByAppendingPathComponent(folder, name);
        const QFileInfo info(path);
        if (info.exists() && !info.isDir())
            result.append(path);
    }
    return result;
}

QStringList FilesInDirectoryWithExtension(const QString& folder, const QString& extension)
{
    return FilesInDirectoryWithExtensions(folder, QStringList{extension});
}

QStringList FilesInDirectoriesWithExtensions(const QStringList& folders, const QStringList& extensions)
{
    QStringList result;
    // Names are sorted within each folder, not across folders, and a folder given twice
    // contributes its files twice.
    for (const QString& folder : folders)
        result.append(FilesInDirectoryWithExtensions(folder, extensions));
    return result;
}
