/*
 * Collects the sound folders of the freedesktop data folders, with no folder listed twice. For
 * each data folder it adds the sounds folder, then reads the index of every theme in it and adds
 * the subfolders named there. The result follows the order of the input, so a caller ranks the
 * folders by the order it passes.
 */
#include "platform/desktop/SoundFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace platform {
namespace {

constexpr qint64 kMaximumThemeIndexBytes = 64 * 1024;

// The "Directories" list of the [Sound Theme] group of an index file.
QStringList themeDirectories(const QString& indexPath)
{
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.read(kMaximumThemeIndexBytes).split('\n');
    bool inThemeGroup = false;
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inThemeGroup = line == "[Sound Theme]";
            continue;
        }
        // The prefix test also lets longer keys such as DirectoriesExtra through; the exact
        // comparison below rejects them.
        if (!inThemeGroup || !line.startsWith("Directories"))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.left(equals).trimmed() != "Directories")
            continue;
        QStringList folders;
        for (const QString& part :
             QString::fromUtf8(line.mid(equals + 1)).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString folder = part.trimmed();
            // The names are appended to the theme folder, so "stereo,../x,/abs" keeps only
            // "stereo".
            if (!folder.isEmpty() && !folder.contains(QLatin1String("..")) && !folder.startsWith(QLatin1Char('/')))
                folders.append(folder);
        }
        return folders;
    }
    return {};
}

} // namespace

QStringList freedesktopSoundFolders(const QStringList& dataFolders)
{
    QStringList result;
    QSet<QString> seen;
    auto add = [&](const QString& folder) {
        const QFileInfo info(folder);
        if (!info.isDir())
            return;
        // Duplicates are found by canonical path, so a symlink to a folder already listed is
        // skipped; the result keeps the path as it was reached.
        const QString canonical = info.canonicalFilePath();
        if (seen.contains(canonical))
            return;
        seen.insert(canonical);
        result.append(QDir::cleanPath(folder));
    };
    for (const QString& data : dataFolders) {
        const QString sounds = data + QStringLiteral("/sounds");
        add(sounds);
        const QStringList themes = QDir(sounds).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& theme : themes) {
            const QString themeFolder = sounds + QLatin1Char('/') + theme;
            const QString index = themeFolder + QStringLiteral("/index.theme");
            if (!QFileInfo(index).isFile())
                continue;
            QStringList folders = themeDirectories(index);
            // A list whose names were all rejected also ends up here.
            if (folders.isEmpty())
                folders.append(QStringLiteral("stereo"));
            for (const QString& folder : folders)
                add(themeFolder + QLatin1Char('/') + folder);
        }
    }
    return result;
}

QStringList systemThenUserDataFolders()
{
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // Qt puts the user's folder first in this list; it is moved to the end.
    folders.removeAll(user);
    if (!user.isEmpty())
        folders.append(user);
    return folders;
}

} // namespace platform
