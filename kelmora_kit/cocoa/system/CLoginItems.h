#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The user's login items: the programs started when the user logs in. The list is kept as the
// array "AutoLaunchedApplicationDictionary" of the preference domain "loginwindow" (any host,
// through CThreadSafeUserDefaults::sharedInstance()), each item a dictionary {"Path": string,
// "AliasData": data (when an alias could be made), "Hide": bool}. Every store of the list is
// mirrored to the user's XDG autostart entries (platform/desktop/LoginItemAutostart.h).

// The stored list; nothing when there is none.
std::optional<QVariantList> GetLoginItems();
// Stores the list (nothing removes it) and mirrors it to the autostart folder.
void SetLoginItems(const std::optional<QVariantList>& items);

// Whether the item is the one at `path`: by its "Path", else by the path its "AliasData"
// resolves to (an item whose path is stale still matches).
bool MatchLoginItem(const QString& path, const QVariantMap& item);
bool IsLoginItem(const QString& path);
// Removes the first item that matches `path`; false when none did.
bool RemoveLoginItem(const QString& path);
// Removes the first item whose "Path" has the last path component `name`; false when none had.
bool RemoveLoginItemLike(const QString& name);
// Replaces the item of the same file name, or appends a new one: true when nothing was
// replaced.
bool SetLoginItem(const QString& path, bool hide);
