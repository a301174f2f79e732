/*
 * Turns paths into references that carry a file's identity, and turns those references back into
 * paths. Making one resolves links and records the identity found there. Reading one back returns
 * the stored path while the same object still sits there, and otherwise searches that one folder
 * for the object. The FSSpec conversions run through the same lookups, but a spec holds the
 * identity of its folder and only the name of the entry inside it.
 */
#include "kelmora_kit/cocoa/files/CFileReferences.h"

#include "platform/files/FileSearch.h"
#include "platform/text/PathStrings.h"

#include <QFileInfo>

using platform::FileIdentity;

namespace {

// "/a/b" gives "/a"; "/a" has its slash at 0, so the result is "/" and not an empty string.
QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The path of `identity`'s object: `path` when it still holds it, else its entry in the folder.
std::optional<QString> locate(const QString& path, const FileIdentity& identity)
{
    if (const auto current = FileIdentity::ofPath(path); current && current->isSameObject(identity))
        return path;
    // The root has no parent folder in which it could be searched for.
    if (path == u"/")
        return std::nullopt;
    return platform::findObjectInFolder(folderOf(path), identity);
}

} // namespace

bool FSRefFromPath(const QString& path, platform::FSRef& ref)
{
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return false;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // Qt answers an empty canonical path when the object does not exist, which includes a link
    // whose target is gone.
    if (canonical.isEmpty())
        return false;
    const auto identity = FileIdentity::ofPath(canonical);
    if (!identity)
        return false;
    ref = platform::FSRef{canonical, *identity};
    return true;
}

std::optional<QString> PathFromFSRef(const platform::FSRef& ref)
{
    if (!ref.path.startsWith(u'/'))
        return std::nullopt;
    return locate(ref.path, ref.identity);
}

bool FSSpecFromFSRef(const platform::FSRef& ref, platform::FSSpec& spec)
{
    const auto path = PathFromFSRef(ref);
    if (!path)
        return false;
    const QString folder = folderOf(*path);
    const auto folderIdentity = FileIdentity::ofPath(folder);
    if (!folderIdentity)
        return false;
    // The root is stored with an empty name, which PathFromFSSpec reads as the folder itself, so
    // "/" survives the round trip.
    spec = platform::FSSpec{folder, *folderIdentity, *path == u"/" ? QString() : platform::lastPathComponent(*path)};
    return true;
}

bool FSRefFromFSSpec(const platform::FSSpec& spec, platform::FSRef& ref)
{
    const auto path = PathFromFSSpec(spec);
    return path && FSRefFromPath(*path, ref);
}

bool FSSpecFromPath(const QString& path, platform::FSSpec& spec)
{
    platform::FSRef ref;
    return FSRefFromPath(path, ref) && FSSpecFromFSRef(ref, spec);
}

std::optional<QString> PathFromFSSpec(const platform::FSSpec& spec)
{
    // A slash, "." or ".." in the name would make the joined path leave the folder or name the
    // folder itself.
    if (!spec.folderPath.startsWith(u'/') || spec.name.contains(u'/') || spec.name == u"." || spec.name == u"..")
        return std::nullopt;
    const auto folder = locate(spec.folderPath, spec.folder);
    if (!folder)
        return std::nullopt;
    const QString path = spec.name.isEmpty() ? *folder : platform::stringByAppendingPathComponent(*folder, spec.name);
    // Finding the folder is not enough: the entry itself has to exist.
    if (!FileIdentity::ofPath(path, false))
        return std::nullopt;
    return path;
}

std::optional<QDateTime> FileCreationDate(const QString& path)
{
    const auto identity = FileIdentity::ofPath(path);
    if (!identity || !identity->birthNanoseconds)
        return std::nullopt;
    // Integer division drops the part below a millisecond: 1,234,567,890 ns becomes 1234 ms.
    return QDateTime::fromMSecsSinceEpoch(*identity->birthNanoseconds / 1'000'000, Qt::UTC);
}
