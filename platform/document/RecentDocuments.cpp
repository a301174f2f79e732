/*
 * Keeps a short list of document paths in memory and mirrors it to a property-list file. The
 * public calls that read or change the list go through load() first, which fills it once, and
 * note() and clear() then write the whole list back with save(). mLoaded links these steps:
 * setFile() resets it, so the next call reads the new file. Failures to read or write are logged
 * and not reported to the caller.
 */
#include "platform/document/RecentDocuments.h"

#include "platform/plist/PropertyList.h"
#include "platform/services/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {
namespace {

// The list file is small; anything much larger is not one.
constexpr qint64 kMaximumFileSize = 1 << 20;

// Makes paths comparable as text without touching symbolic links, so a link is listed under its
// own name.
QString absolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool sameFile(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so without the check two
    // different missing files would count as the same.
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

RecentDocuments::RecentDocuments(const QString& file) : mFile(file)
{
}

QString RecentDocuments::file() const
{
    return mFile.isEmpty() ? defaultFile() : mFile;
}

void RecentDocuments::setFile(const QString& file)
{
    mFile = file;
    mFileNames.clear();
    mLoaded = false;
}

QStringList RecentDocuments::fileNames()
{
    load();
    return mFileNames;
}

bool RecentDocuments::note(const QString& path)
{
    if (path.isEmpty())
        return false;
    load();
    const QString entry = absolute(path);
    // Only the exact same text at the front counts as no change; another spelling of that file
    // goes on to replace the entry.
    if (!mFileNames.isEmpty() && mFileNames.first() == entry)
        return false;
    mFileNames.removeIf([&entry](const QString& name) { return sameFile(name, entry); });
    mFileNames.prepend(entry);
    while (mFileNames.size() > kMaximumCount)
        mFileNames.removeLast();
    save();
    return true;
}

bool RecentDocuments::clear()
{
    load();
    if (mFileNames.isEmpty())
        return false;
    mFileNames.clear();
    save();
    return true;
}

QString RecentDocuments::defaultFile()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QCoreApplication::applicationName().toLower()
                               + QStringLiteral("/RecentDocuments.plist"));
}

void RecentDocuments::load()
{
    if (mLoaded)
        return;
    // Set before reading, so a missing or damaged file is tried once and then counts as an empty
    // list until setFile().
    mLoaded = true;
    mFileNames.clear();
    QFile input(file());
    if (!input.exists())
        return;
    if (input.size() > kMaximumFileSize || !input.open(QIODevice::ReadOnly)) {
        Log::write(QStringLiteral("Cannot read the recent documents from %1").arg(input.fileName()));
        return;
    }
    const auto plist = PropertyList::fromData(input.readAll());
    if (!plist || plist.value().typeId() != QMetaType::QVariantList) {
        Log::write(QStringLiteral("The recent documents in %1 are damaged and were ignored").arg(input.fileName()));
        return;
    }
    for (const QVariant& item : plist.value().toList()) {
        if (item.typeId() != QMetaType::QString || item.toString().isEmpty())
            continue;
        const QString entry = absolute(item.toString());
        // Duplicates are dropped by text alone here; links to one file are merged later, when
        // note() adds it.
        if (!mFileNames.contains(entry))
            mFileNames.append(entry);
        if (mFileNames.size() == kMaximumCount)
            break;
    }
}

void RecentDocuments::save() const
{
    QVariantList list;
    for (const QString& name : mFileNames)
        list.append(name);
    const auto xml = PropertyList::toXml(list);
    const QString path = file();
    QSaveFile output(path);
    // The chain stops at the first failure. The folder must exist before open(), since QSaveFile
    // writes a temporary file beside the target, and only commit() replaces the old list, so a
    // failed write leaves it whole.
    const bool written = xml && QDir().mkpath(QFileInfo(path).absolutePath()) && output.open(QIODevice::WriteOnly)
        && output.write(xml.value()) == xml.value().size() && output.commit();
    if (!written)
        Log::write(QStringLiteral("Cannot write the recent documents to %1").arg(path));
}

} // namespace platform
