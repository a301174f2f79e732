/*
 * Reads what identifies a file system object with Linux's statx and compares two such readings. A
 * path that cannot be examined gives no identity, without a reason. A birth time that is not known
 * stays unset, and the comparison then rests on the other fields.
 */
#include "platform/files/FileIdentity.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

std::optional<FileIdentity> FileIdentity::ofPath(const QString& path, bool followLinks)
{
    // An embedded null character would end the native string early, so a different, shorter path
    // would be looked up.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return std::nullopt;
    const QByteArray native = QFile::encodeName(path);
    struct statx info {};
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::statx(AT_FDCWD, native.constData(), flags, STATX_TYPE | STATX_INO | STATX_BTIME, &info) != 0)
        return std::nullopt;

    FileIdentity identity;
    // The major number fills the upper 32 bits and the minor the lower: device 8:1 becomes
    // 0x800000001.
    identity.device = (static_cast<quint64>(info.stx_dev_major) << 32) | info.stx_dev_minor;
    identity.inode = info.stx_ino;
    switch (info.stx_mode & S_IFMT) {
    case S_IFREG:
        identity.kind = Kind::Regular;
        break;
    case S_IFDIR:
        identity.kind = Kind::Directory;
        break;
    case S_IFLNK:
        identity.kind = Kind::SymbolicLink;
        break;
    default:
        identity.kind = Kind::Other;
        break;
    }
    // Birth times beyond what nanoseconds in 64 bits hold (centuries away) count as unknown.
    constexpr qint64 kMaxSeconds = 9'000'000'000;
    // The mask says whether the file system supplied a birth time at all. The limit keeps the
    // product near 9.0e18, below the 64-bit maximum of about 9.22e18.
    if ((info.stx_mask & STATX_BTIME) && info.stx_btime.tv_sec < kMaxSeconds && info.stx_btime.tv_sec > -kMaxSeconds)
        identity.birthNanoseconds = static_cast<qint64>(info.stx_btime.tv_sec) * 1'000'000'000 + info.stx_btime.tv_nsec;
    return identity;
}

bool FileIdentity::isSameObject(const FileIdentity& other) const
{
    if (device != other.device || inode != other.inode || kind != other.kind)
        return false;
    return !birthNanoseconds || !other.birthNanoseconds || *birthNanoseconds == *other.birthNanoseconds;
}

} // namespace platform
