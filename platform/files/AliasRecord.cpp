/*
 * Describes a file by its path and its identity on disk, stores that as a tagged CBOR map, and
 * finds the file again later. forPath() makes a record from an existing object, and toBytes() and
 * fromBytes() carry it to and from storage. resolve() then tries the cheapest places first and
 * widens the search step by step. Bytes read back are checked field by field before a record is
 * built, so a record holds an absolute, cleaned path and a known kind.
 */
#include "platform/files/AliasRecord.h"

#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <utility>

namespace platform {
namespace {

constexpr auto kSelfDescribeTag = QCborKnownTags::Signature; // 55799
const QString kFormat = QStringLiteral("kelmora.alias");
constexpr qsizetype kMaxPathLength = 16 * 1024;

struct KindName {
    FileIdentity::Kind kind;
    const char16_t* name;
};
constexpr std::array<KindName, 4> kKindNames{{
    {FileIdentity::Kind::Regular, u"file"},
    {FileIdentity::Kind::Directory, u"directory"},
    {FileIdentity::Kind::SymbolicLink, u"link"},
    {FileIdentity::Kind::Other, u"other"},
}};

QString kindName(FileIdentity::Kind kind)
{
    for (const auto& entry : kKindNames)
        if (entry.kind == kind)
            return QString::fromUtf16(entry.name);
    return QStringLiteral("other");
}

// Unlike kindName(), which falls back to "other", an unknown name gives nothing here and makes
// fromBytes() refuse the record.
std::optional<FileIdentity::Kind> kindFromName(const QString& name)
{
    for (const auto& entry : kKindNames)
        if (name == QStringView(entry.name))
            return entry.kind;
    return std::nullopt;
}

QString folderOf(const QString& path)
{
    // "/a/b.txt" gives "/a". A slash at the start, as in "/a", or none at all gives "/", so the
    // result is not empty.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

bool isRegularFile(const QString& path)
{
    const auto identity = FileIdentity::ofPath(path);
    return identity && identity->kind == FileIdentity::Kind::Regular;
}

} // namespace

std::optional<AliasRecord> AliasRecord::forPath(const QString& path)
{
    // A null character would end the path early in system calls, which could then name a different
    // file.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return std::nullopt;
    // Resolves symbolic links, so the record describes the target and not the link. The result is
    // empty when nothing exists at the path.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || canonical.size() > kMaxPathLength)
        return std::nullopt;
    const auto identity = FileIdentity::ofPath(canonical);
    if (!identity)
        return std::nullopt;
    return AliasRecord(canonical, *identity);
}

QByteArray AliasRecord::toBytes() const
{
    QCborMap map;
    map.insert(QStringLiteral("format"), kFormat);
    map.insert(QStringLiteral("version"), kFormatVersion);
    map.insert(QStringLiteral("path"), mPath);
    // Device and inode numbers are unsigned 64-bit; CBOR integers here carry their bit pattern.
    map.insert(QStringLiteral("device"), static_cast<qint64>(mIdentity.device));
    map.insert(QStringLiteral("inode"), static_cast<qint64>(mIdentity.inode));
    map.insert(QStringLiteral("kind"), kindName(mIdentity.kind));
    // The key is left out when the birth time is unknown, and fromBytes() reads its absence the
    // same way.
    if (mIdentity.birthNanoseconds)
        map.insert(QStringLiteral("birth"), *mIdentity.birthNanoseconds);
    return QCborValue(kSelfDescribeTag, map).toCbor();
}

std::optional<AliasRecord> AliasRecord::fromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxBytes)
        return std::nullopt;
    QCborStreamReader reader(bytes);
    const QCborValue value = QCborValue::fromCbor(reader);
    // The offset must reach the end, so a valid value followed by extra bytes is refused.
    if (reader.lastError() != QCborError::NoError || reader.currentOffset() != bytes.size())
        return std::nullopt;
    if (!value.isTag() || value.tag() != QCborTag(kSelfDescribeTag) || !value.taggedValue().isMap())
        return std::nullopt;
    const QCborMap map = value.taggedValue().toMap();

    const QCborValue format = map.value(QStringLiteral("format"));
    const QCborValue version = map.value(QStringLiteral("version"));
    const QCborValue path = map.value(QStringLiteral("path"));
    const QCborValue device = map.value(QStringLiteral("device"));
    const QCborValue inode = map.value(QStringLiteral("inode"));
    const QCborValue kind = map.value(QStringLiteral("kind"));
    const QCborValue birth = map.value(QStringLiteral("birth"));
    // Each type is checked before its value is used, because QCborValue's conversions return a
    // default on a mismatch instead of failing. A missing key is undefined and fails these checks
    // too.
    if (!format.isString() || format.toString() != kFormat)
        return std::nullopt;
    if (!version.isInteger() || version.toInteger() != kFormatVersion)
        return std::nullopt;
    if (!path.isString() || !device.isInteger() || !inode.isInteger() || !kind.isString())
        return std::nullopt;
    // The one optional field: it may be absent, but not of another type.
    if (!birth.isUndefined() && !birth.isInteger())
        return std::nullopt;

    const QString pathText = path.toString();
    if (!pathText.startsWith(u'/') || pathText.size() > kMaxPathLength || pathText.contains(QChar(u'\0')))
        return std::nullopt;
    const auto kindValue = kindFromName(kind.toString());
    if (!kindValue)
        return std::nullopt;

    FileIdentity identity;
    // Reverses the cast in toBytes(): an inode with all 64 bits set is stored as -1 and comes back
    // as the largest unsigned value.
    identity.device = static_cast<quint64>(device.toInteger());
    identity.inode = static_cast<quint64>(inode.toInteger());
    identity.kind = *kindValue;
    if (birth.isInteger())
        identity.birthNanoseconds = birth.toInteger();
    return AliasRecord(QDir::cleanPath(pathText), identity);
}

std::optional<QString> AliasRecord::resolve(const AliasResolutionOptions& options) const
{
    // The same object at its old path is the sure case and needs no search.
    if (const auto current = FileIdentity::ofPath(mPath); current && current->isSameObject(mIdentity))
        return mPath;
    // A different regular file at the old path is accepted, so a document replaced by a save that
    // renames a new file over it still resolves. As this comes before the searches, it also wins
    // over the original object moved elsewhere.
    if (isRegularFile(mPath))
        return mPath;
    // A rename within the folder is looked for before the much wider tree search.
    if (auto renamed = findObjectInFolder(folderOf(mPath), mIdentity))
        return renamed;
    const QString root = options.searchRoot.isEmpty() ? QDir::homePath() : options.searchRoot;
    // The last resort, starting at the home folder unless the options name a root; the extension
    // and limits are passed on to the search.
    return findRegularFileInTree(root, mIdentity, options.documentExtension, options.searchLimits);
}

} // namespace platform
