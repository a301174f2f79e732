/*
 * Finds where an object is now by comparing identities, either among the entries of one folder or
 * breadth-first through a tree. Both searches list folders through forEachEntry, whose callback
 * decides after each entry whether to go on. A folder that cannot be opened is passed over like an
 * empty one, so finding nothing does not prove that the object is gone.
 */
#include "platform/files/FileSearch.h"

#include "platform/text/PathStrings.h"

#include <QFile>

#include <dirent.h>

#include <cstring>
#include <deque>
#include <functional>
#include <utility>

namespace platform {
namespace {

enum class Visit { Continue, Stop };

// Calls `visit` with each entry name of `folder` and its d_type (DT_UNKNOWN when not known).
void forEachEntry(const QString& folder, const std::function<Visit(const QString&, unsigned char)>& visit)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        // Entering ".." would lead the tree search out of its root, and "." would make it list the
        // same folder again.
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (visit(QFile::decodeName(entry->d_name), entry->d_type) == Visit::Stop)
            break;
    }
    ::closedir(dir);
}

} // namespace

// Accepts an object of any kind and has no time limit. An entry that disappears between the
// listing and the check gives no identity and is passed over.
std::optional<QString> findObjectInFolder(const QString& folder, const FileIdentity& identity)
{
    std::optional<QString> found;
    forEachEntry(folder, [&](const QString& name, unsigned char) {
        const QString path = stringByAppendingPathComponent(folder, name);
        const auto candidate = FileIdentity::ofPath(path, false);
        if (candidate && candidate->isSameObject(identity)) {
            found = path;
            return Visit::Stop;
        }
        return Visit::Continue;
    });
    return found;
}

std::optional<QString> findRegularFileInTree(const QString& root, const FileIdentity& identity,
                                             const QString& extension, const TreeSearchLimits& limits)
{
    if (identity.kind != FileIdentity::Kind::Regular || root.isEmpty())
        return std::nullopt;
    // The steady clock is not affected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + limits.maxTime;
    // Folders still to be listed, each with its depth; the root has depth 0. Taking from the front
    // and adding at the back gives the breadth-first order, so objects near the root are found
    // first.
    std::deque<std::pair<QString, int>> folders{{root, 0}};
    std::optional<QString> found;
    bool outOfTime = false;

    while (!folders.empty() && !found && !outOfTime) {
        const QString folder = std::move(folders.front().first);
        const int depth = folders.front().second;
        folders.pop_front();
        forEachEntry(folder, [&](const QString& name, unsigned char type) {
            // Tested at every entry, so that one huge folder cannot use far more than the budget.
            // Stop ends only this listing; the flag ends the outer loop.
            if (std::chrono::steady_clock::now() >= deadline) {
                outOfTime = true;
                return Visit::Stop;
            }
            const QString path = stringByAppendingPathComponent(folder, name);
            // The entry type is a cheap filter that spares a statx call for entries that cannot
            // matter. Some file systems report DT_UNKNOWN, which has to stay a candidate for both.
            const bool maybeFolder = type == DT_DIR || type == DT_UNKNOWN;
            // The name must be longer than the extension: "a.trevance" passes for ".trevance", but
            // a file named just ".trevance" does not. The comparison is case-sensitive.
            const bool maybeFile = (type == DT_REG || type == DT_UNKNOWN)
                && (extension.isEmpty() || (name.size() > extension.size() && name.endsWith(extension)));
            if (!maybeFolder && !maybeFile)
                return Visit::Continue;
            const auto candidate = FileIdentity::ofPath(path, false);
            if (!candidate)
                return Visit::Continue;
            // With maxDepth 1, the root's subfolders are queued at depth 1 and listed, but their
            // own subfolders are not queued. The file branch tests maybeFile again because an
            // entry of unknown type gets here even with the wrong extension.
            if (candidate->kind == FileIdentity::Kind::Directory) {
                if (depth < limits.maxDepth)
                    folders.emplace_back(path, depth + 1);
            } else if (maybeFile && candidate->isSameObject(identity)) {
                found = path;
                return Visit::Stop;
            }
            return Visit::Continue;
        });
    }
    return found;
}

} // namespace platform
