/*
 * Creates or redirects symbolic links and builds chains of folders with POSIX calls on encoded
 * file names. For a link, lstat decides between creating, refusing and comparing; a link with
 * different contents goes to replaceLink. For folders, the path is walked one component at a time,
 * and a missing prefix is made before the next is examined. Both entry points refuse empty paths
 * and embedded NULs first, since a NUL would end the name early in a system call.
 */
#include "kelmora_kit/cocoa/files/CLinksAndDirectories.h"

#include <QFile>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

namespace {

constexpr int kTemporaryNameAttempts = 16;

bool hasNul(const QString& path)
{
    return path.contains(QChar(u'\0'));
}

std::optional<QByteArray> linkContents(const QByteArray& path)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(path.constData(), buffer.data(), buffer.size());
        if (length < 0)
            return std::nullopt;
        // readlink cuts long contents silently, so a result that fills the buffer may be
        // incomplete: 256 bytes read into 256 lead to another try with 512. Growth ends at 1 MiB.
        if (static_cast<size_t>(length) < buffer.size())
            return QByteArray(buffer.data(), length);
        if (buffer.size() >= (1u << 20))
            return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

// A new link to `target` next to `linkPath`, renamed over it.
bool replaceLink(const QByteArray& linkPath, const QByteArray& target)
{
    const qsizetype slash = linkPath.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : linkPath.left(slash + 1);
    const QByteArray name = linkPath.mid(slash + 1);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        // The temporary link lies in the same folder because rename cannot cross file systems; for
        // "a/b" the folder is "a/" and the name "b".
        const QByteArray temporary =
            folder + '.' + name + ".link-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        if (::symlink(target.constData(), temporary.constData()) != 0) {
            // Only a name already taken is worth another random one; other errors would repeat.
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (::rename(temporary.constData(), linkPath.constData()) != 0) {
            ::unlink(temporary.constData());
            return false;
        }
        return true;
    }
    return false;
}

} // namespace

bool EnsureSymbolicLinkAtPathPointsToPath(const QString& linkPath, const QString& target)
{
    if (linkPath.isEmpty() || target.isEmpty() || hasNul(linkPath) || hasNul(target))
        return false;
    const QByteArray link = QFile::encodeName(linkPath);
    const QByteArray destination = QFile::encodeName(target);
    struct stat info {};
    // lstat looks at the link itself, so a link with a missing target still counts as present.
    if (::lstat(link.constData(), &info) != 0)
        return ::symlink(destination.constData(), link.constData()) == 0;
    if (!S_ISLNK(info.st_mode))
        return false;
    const auto current = linkContents(link);
    // The stored text is compared, not the place it leads to: "a" and "./a" differ, and the link
    // is then replaced.
    if (current && *current == destination)
        return true;
    return replaceLink(link, destination);
}

bool DeepCreateDirectoryAtPath(const QString& path)
{
    if (path.isEmpty() || hasNul(path))
        return false;
    const QByteArray native = QFile::encodeName(path);
    QByteArray prefix = native.startsWith('/') ? QByteArray("/") : QByteArray();
    for (const QByteArray& component : native.split('/')) {
        // Leading, doubled and trailing slashes give empty components: "/a//b/" visits only "/a"
        // and "/a/b".
        if (component.isEmpty())
            continue;
        if (!prefix.isEmpty() && !prefix.endsWith('/'))
            prefix += '/';
        prefix += component;
        struct stat info {};
        if (::stat(prefix.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return false;
            continue;
        }
        if (errno != ENOENT)
            return false;
        // Another process may create the folder between stat and mkdir, so EEXIST is accepted if a
        // folder is there now. The process's umask reduces the 0777 mode.
        if (::mkdir(prefix.constData(), 0777) != 0
            && !(errno == EEXIST && ::stat(prefix.constData(), &info) == 0 && S_ISDIR(info.st_mode)))
            return false;
    }
    return !prefix.isEmpty();
}
