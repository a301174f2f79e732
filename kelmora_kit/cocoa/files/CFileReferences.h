#pragma once

#include "platform/files/FSRef.h"
#include "platform/files/FSSpec.h"

#include <QDateTime>
#include <QString>

#include <optional>

// References to files: a platform::FSRef names an existing object and still finds it after a
// rename inside its folder; a platform::FSSpec names a file inside a folder.

// Fills `ref` for the object at `path` (links resolved); false when nothing is there.
bool FSRefFromPath(const QString& path, platform::FSRef& ref);
// The object's path now; nothing when it is gone from its folder.
std::optional<QString> PathFromFSRef(const platform::FSRef& ref);

bool FSSpecFromFSRef(const platform::FSRef& ref, platform::FSSpec& spec);
// Fills `ref` for the existing object that `spec` names.
bool FSRefFromFSSpec(const platform::FSSpec& spec, platform::FSRef& ref);
bool FSSpecFromPath(const QString& path, platform::FSSpec& spec);
std::optional<QString> PathFromFSSpec(const platform::FSSpec& spec);

// The birth time of the file (UTC); nothing when it cannot be found or its file system keeps none.
std::optional<QDateTime> FileCreationDate(const QString& path);
