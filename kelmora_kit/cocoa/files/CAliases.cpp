/*
 * Makes alias records from paths and resolves them back, either from bytes in memory or from a
 * file that holds them. Only the file variant follows chains, reading each target in turn until
 * one is no alias file.
 */
#include "kelmora_kit/cocoa/files/CAliases.h"

#include "platform/files/FileIdentity.h"

#include <QFile>
#include <QSet>

namespace {

constexpr int kMaxAliasChain = 32;

std::optional<platform::AliasRecord> aliasFileRecord(const QString& path)
{
    const auto identity = platform::FileIdentity::ofPath(path);
    // Checked before opening, so directories and devices are not read.
    if (!identity || identity->kind != platform::FileIdentity::Kind::Regular)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > platform::AliasRecord::kMaxBytes)
        return std::nullopt;
    return platform::AliasRecord::fromBytes(file.read(platform::AliasRecord::kMaxBytes + 1));
}

} // namespace

std::optional<QByteArray> AliasFromPath(const QString& path)
{
    const auto record = platform::AliasRecord::forPath(path);
    if (!record)
        return std::nullopt;
    return record->toBytes();
}

std::optional<QString> ResolveAliasData(const QByteArray& alias, const platform::AliasResolutionOptions& options)
{
    const auto record = platform::AliasRecord::fromBytes(alias);
    if (!record)
        return std::nullopt;
    return record->resolve(options);
}

QString ResolvePossibleAliasAtPath(const QString& path, const platform::AliasResolutionOptions& options)
{
    QString current = path;
    // Includes the starting path, so a chain from a to b and back to a stops at its second hop.
    QSet<QString> visited{current};
    // The last hop must still find a file that is no alias, so up to 31 aliases in a row are
    // followed.
    for (int hop = 0; hop < kMaxAliasChain; ++hop) {
        const auto record = aliasFileRecord(current);
        if (!record)
            return current;
        const auto target = record->resolve(options);
        // A break anywhere in the chain gives back the original path, not the last target reached.
        if (!target || visited.contains(*target))
            return path;
        visited.insert(*target);
        current = *target;
    }
    return path;
}
