#pragma once

#include "platform/files/AliasRecord.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The bytes of a new alias record of the object at `path` (see platform::AliasRecord); nothing
// when nothing is there.
std::optional<QByteArray> AliasFromPath(const QString& path);

// The path of the object that the alias bytes refer to; nothing for no bytes, for bytes that
// are not an alias record, and when resolution fails.
std::optional<QString> ResolveAliasData(const QByteArray& alias, const platform::AliasResolutionOptions& options = {});

// When `path` is an alias file (a regular file holding alias bytes), the path of its final
// target, chains followed; `path` itself in every other case and on any failure.
QString ResolvePossibleAliasAtPath(const QString& path, const platform::AliasResolutionOptions& options = {});
