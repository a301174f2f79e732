#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// Login items as the user's XDG autostart entries.
//
// Each item is one file "kelmora-login-item-<name>.desktop" marked "X-Kelmora-Login-Item=true";
// files without the mark are the user's own and are never touched. An item whose path is an
// executable file runs it; any other item is opened with xdg-open. The "launch hidden" flag is
// kept as "X-Kelmora-Login-Item-Hide" (the standard key "Hidden" would mean "deleted").
struct LoginItemEntry {
    QString path;
    bool hide = false;
};

// $XDG_CONFIG_HOME/autostart.
QString userAutostartFolder();

// The text of an item's entry file.
QByteArray loginItemDesktopEntry(const LoginItemEntry& item);

// Makes the marked entry files in `folder` those of `items`: writes new and changed ones
// (atomically), removes marked files of items no longer listed. False when a file could not be
// written or removed.
bool mirrorLoginItems(const QList<LoginItemEntry>& items, const QString& folder);

} // namespace platform
