/*
 * Replaces a file's contents by way of a temporary in the same folder. The temporary is opened,
 * filled and synced, given its name if it does not have one yet, and then renamed over the target;
 * the folder is synced last, so that the rename itself reaches the disk. Each step relies on the
 * one before it, and a failed step ends the save before the target is touched. The only state that
 * outlives a call is the hook that runs just before the rename.
 */
#include "platform/files/AtomicFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// Hands out a reference to the one hook, so the setter and the writer work on the same object. It
// starts empty, and calling an empty std::function throws, so it has to be tested before a call.
std::function<void()>& interruption()
{
    static std::function<void()> hook;
    return hook;
}

// The code is a parameter so that a caller can save errno before cleanup overwrites it. With
// ENOSPC the result reads like "Cannot write the file: No space left on device".
QString systemError(const char* what, int code)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(code)));
}

// Closes the descriptor when it goes.
class Descriptor {
public:
    // Takes ownership of the descriptor. A negative value is accepted and means there is nothing
    // to close.
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    // A copy would close the same number twice, and by the second time it could belong to another
    // open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return mFd; }
    int release() { return std::exchange(mFd, -1); }

private:
    int mFd;
};

// write() may take fewer bytes than it was offered, so the loop goes on from where it stopped: if
// 4 of 10 bytes are taken, 6 are left and the next call starts at the fifth. Empty data skips the
// loop but is still synced.
bool writeAll(int fd, QByteArrayView data, QString* reason)
{
    const char* bytes = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, bytes, static_cast<size_t>(left));
        if (written < 0) {
            // A signal came before anything was written, so the same call is simply repeated.
            if (errno == EINTR)
                continue;
            *reason = systemError("Cannot write the file", errno);
            return false;
        }
        bytes += written;
        left -= written;
    }
    // The data must be on disk before the rename. Otherwise a crash could leave the target's name
    // on contents that never arrived there.
    if (::fsync(fd) != 0) {
        *reason = systemError("Cannot write the file to disk", errno);
        return false;
    }
    return true;
}

// Gives a leftover of an interrupted save at the temporary's name way; anything else there is
// not ours, and stays.
bool clearTemporary(const QByteArray& temporary, QString* reason)
{
    // lstat looks at a symbolic link itself, so a link at this name fails the regular file test
    // below instead of being judged by its target.
    struct stat info {};
    if (::lstat(temporary.constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        *reason = QStringLiteral("The file \u201C%1\u201D is in the way.")
                      .arg(QFileInfo(QFile::decodeName(temporary)).fileName());
        return false;
    }
    // ENOENT here means the leftover went away after the lstat, which is the wanted outcome.
    if (::unlink(temporary.constData()) != 0 && errno != ENOENT) {
        *reason = systemError("Cannot remove the leftover of an earlier save", errno);
        return false;
    }
    return true;
}

// An unnamed file in the folder, linked under the temporary's name once it is complete. Where the
// file system has no unnamed files, the temporary is written under its name directly.
int openTemporary(const QByteArray& folder, const QByteArray& temporary, bool& named, QString* reason)
{
    named = false;
    // O_TMPFILE takes the folder and creates a file without a name. Such a file disappears when
    // its descriptor closes, so a failure before the link needs no cleanup.
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0)
        return fd;
    // These three codes are taken to mean that unnamed files are not supported, and lead to the
    // named fallback. Others, such as EACCES or ENOSPC, end the save.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        *reason = systemError("Cannot create a file in the folder", errno);
        return -1;
    }
    if (!clearTemporary(temporary, reason))
        return -1;
    named = true;
    // O_EXCL makes the open fail if something took the name after it was cleared, so an existing
    // file is never opened and overwritten here.
    const int namedFd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (namedFd < 0)
        *reason = systemError("Cannot create a file in the folder", errno);
    return namedFd;
}

// Links the open file through its /proc entry; AT_SYMLINK_FOLLOW makes linkat take the file behind
// that entry and not the entry itself. linkat never replaces an existing name, so on EEXIST the
// leftover is cleared and the link tried once more.
bool linkTemporary(int fd, const QByteArray& temporary, QString* reason)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST || attempt > 0) {
            *reason = systemError("Cannot name the new file", errno);
            return false;
        }
        if (!clearTemporary(temporary, reason))
            return false;
    }
    return false;
}

// Best effort: errors are dropped, because the new contents are already in place when this runs.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString temporaryPathForAtomicWrite(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral(".%1.saving").arg(info.fileName()));
}

void setAtomicWriteInterruptionForTesting(std::function<void()> hook)
{
    interruption() = std::move(hook);
}

Result<void> writeFileAtomically(const QString& path, QByteArrayView data)
{
    QString reason;
    const auto fail = [](const QString& why) { return Result<void>::failure(why); };
    // rename would replace a symbolic link itself, so the link is resolved first. The folder and
    // the temporary are derived from the resolved target, which keeps them beside the real file,
    // as rename cannot cross file systems.
    QString target = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(target).isSymLink())
        target = QFileInfo(target).symLinkTarget();
    const QByteArray file = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const QByteArray temporary = QFile::encodeName(temporaryPathForAtomicWrite(target));

    struct stat existing {};
    const bool exists = ::stat(file.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return fail(QStringLiteral("It is not a regular file."));

    bool named = false;
    Descriptor fd(openTemporary(folder, temporary, named, &reason));
    if (fd.get() < 0)
        return fail(reason);
    // The new contents keep the permissions of the file they replace.
    if (exists)
        ::fchmod(fd.get(), existing.st_mode & 07777);
    // Without a name there is nothing of ours to unlink, and whatever sits at the temporary's path
    // may belong to something else.
    const auto dropNamed = [&] {
        if (named)
            ::unlink(temporary.constData());
    };
    if (!writeAll(fd.get(), data, &reason)) {
        dropNamed();
        return fail(reason);
    }
    if (!named && !linkTemporary(fd.get(), temporary, &reason))
        return fail(reason);
    if (interruption())
        interruption()();
    if (::rename(temporary.constData(), file.constData()) != 0) {
        // Saved first, because the unlink may change errno.
        const int code = errno;
        ::unlink(temporary.constData());
        return fail(systemError("Cannot replace the file", code));
    }
    syncFolder(folder);
    return Result<void>::success();
}

} // namespace platform
