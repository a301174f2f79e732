/*
 * Keeps a folder of autostart entry files equal to a list of login items. It first builds the
 * wanted files in memory as a map from name to content, then writes those that differ from the
 * disk, and last removes marked files that are not in the map. The mark line decides ownership: a
 * file without it is neither overwritten nor removed. Failures are logged and the work goes on,
 * except when the folder cannot be made.
 */
#include "platform/desktop/LoginItemAutostart.h"

#include "platform/desktop/DesktopEntryText.h"
#include "platform/services/Log.h"
#include "platform/text/PathStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {
namespace {

const QString kFilePrefix = QStringLiteral("kelmora-login-item-");
const QString kFileSuffix = QStringLiteral(".desktop");
constexpr char kMarkLine[] = "X-Kelmora-Login-Item=true";
constexpr qint64 kMaximumEntryBytes = 64 * 1024;
constexpr int kMaximumFileNameStem = 100;

QString fileStem(const QString& path)
{
    QString stem;
    // "My App.sh" gives "My_App.sh". Non-ASCII letters also become underscores, so different names
    // can share a stem; mirrorLoginItems() numbers those.
    for (const QChar c : lastPathComponent(path)) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_');
        stem += plain ? c : QLatin1Char('_');
    }
    stem.truncate(kMaximumFileNameStem);
    return stem.isEmpty() ? QStringLiteral("item") : stem;
}

bool isMarkedEntry(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(kMaximumEntryBytes);
    for (const QByteArray& line : bytes.split('\n'))
        if (line.trimmed() == kMarkLine)
            return true;
    return false;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // The extra byte keeps a file over the limit from comparing equal to an entry that just fits.
    // A missing file gives empty bytes, which no entry equals.
    return file.open(QIODevice::ReadOnly) ? file.read(kMaximumEntryBytes + 1) : QByteArray();
}

} // namespace

QString userAutostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QByteArray loginItemDesktopEntry(const LoginItemEntry& item)
{
    const QFileInfo target(item.path);
    // Folders usually have the execute bit too, so isFile() is needed to send them to xdg-open.
    const QStringList command = target.isFile() && target.isExecutable()
        ? QStringList{item.path}
        : QStringList{QStringLiteral("xdg-open"), item.path};
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + escapedDesktopEntryValue(lastPathComponent(item.path)) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + desktopEntryExecValue(command) + QLatin1Char('\n');
    text += QString::fromLatin1(kMarkLine) + QLatin1Char('\n');
    text += QStringLiteral("X-Kelmora-Login-Item-Path=") + escapedDesktopEntryValue(item.path) + QLatin1Char('\n');
    text += QStringLiteral("X-Kelmora-Login-Item-Hide=")
        + (item.hide ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('\n');
    return text.toUtf8();
}

bool mirrorLoginItems(const QList<LoginItemEntry>& items, const QString& folder)
{
    QMap<QString, QByteArray> wanted;
    for (const LoginItemEntry& item : items) {
        const QString stem = kFilePrefix + fileStem(item.path);
        QString name = stem + kFileSuffix;
        // Items /a/run.sh and /b/run.sh get "...run.sh.desktop" and "...run.sh-2.desktop", so the
        // order of the items decides which name each one has.
        for (int n = 2; wanted.contains(name); ++n)
            name = stem + QStringLiteral("-%1").arg(n) + kFileSuffix;
        wanted.insert(name, loginItemDesktopEntry(item));
    }

    bool ok = true;
    // An empty list makes no folder, but still goes on to remove old entries below.
    if (!wanted.isEmpty() && !QDir().mkpath(folder)) {
        Log::write(QStringLiteral("Login items: cannot make the folder %1.").arg(folder));
        return false;
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QString path = folder + QLatin1Char('/') + it.key();
        // An existing file that cannot be read also counts as unmarked here.
        if (QFileInfo::exists(path) && !isMarkedEntry(path)) {
            Log::write(QStringLiteral("Login items: %1 is not one of ours; it is left as it is.").arg(path));
            ok = false;
            continue;
        }
        if (fileBytes(path) == it.value())
            continue;
        QSaveFile file(path);
        // QSaveFile replaces the target only in commit(), so a failed write leaves the old entry
        // whole.
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size() || !file.commit()) {
            Log::write(QStringLiteral("Login items: cannot write %1: %2").arg(path, file.errorString()));
            ok = false;
        }
    }
    const QStringList present =
        QDir(folder).entryList({kFilePrefix + QStringLiteral("*") + kFileSuffix}, QDir::Files | QDir::Hidden);
    for (const QString& name : present) {
        const QString path = folder + QLatin1Char('/') + name;
        if (!wanted.contains(name) && isMarkedEntry(path) && !QFile::remove(path)) {
            Log::write(QStringLiteral("Login items: cannot remove %1.").arg(path));
            ok = false;
        }
    }
    return ok;
}

} // namespace platform
