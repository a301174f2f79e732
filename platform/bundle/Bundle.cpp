/*
 * Finds resource files below one folder and serves the keys of an information property list.
 * Lookups build a path, check that it stays in the folder and test that the file exists, while
 * image lookup tries a fixed list of extensions through the same function. The property list is
 * read once, on the first question about a key, and kept for the bundle's lifetime.
 */
#include "platform/bundle/Bundle.h"

#include "platform/plist/PropertyList.h"
#include "platform/services/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <mutex>

namespace platform {

// Held through a pointer, so the const accessor can fill it on first use.
struct Bundle::Info {
    std::once_flag loaded;
    QVariantMap dictionary;
};

namespace {

// The order is the search order: with both a.png and a.gif present, "a" finds a.png.
constexpr std::array<const char*, 7> kImageExtensions = {"png", "tiff", "tif", "jpg", "jpeg", "gif", "bmp"};

bool hasImageExtension(const QString& name)
{
    // Lower-casing lets "Logo.PNG" count as an image name.
    const QString suffix = QFileInfo(name).suffix().toLower();
    for (const char* extension : kImageExtensions)
        if (suffix == QLatin1String(extension))
            return true;
    return false;
}

QVariantMap readInfoDictionary(const QString& path)
{
    QFile file(path);
    // A missing list is normal and stays silent, while the failures below are logged; each case
    // gives an empty dictionary.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        Log::write(QStringLiteral("Bundle: cannot read %1: %2").arg(path, file.errorString()));
        return {};
    }
    const Result<QVariant> plist = PropertyList::fromData(file.readAll());
    if (!plist.ok()) {
        Log::write(QStringLiteral("Bundle: %1 is not a property list: %2").arg(path, plist.errorString()));
        return {};
    }
    if (plist.value().metaType().id() != QMetaType::QVariantMap) {
        Log::write(QStringLiteral("Bundle: %1 does not hold a dictionary").arg(path));
        return {};
    }
    return plist.value().toMap();
}

} // namespace

const Bundle& Bundle::mainBundle()
{
    static const Bundle bundle(QStringLiteral(":/resources"), QStringLiteral(":/Info.plist"));
    return bundle;
}

Bundle::Bundle(QString resourcePath, QString infoPlistPath)
    : mResourcePath(QDir::cleanPath(resourcePath))
    , mInfoPlistPath(std::move(infoPlistPath))
    , mInfo(std::make_unique<Info>())
{
}

Bundle::~Bundle() = default;

QString Bundle::pathForResource(const QString& name, const QString& type) const
{
    if (name.isEmpty())
        return {};
    QString fileName = name;
    if (!type.isEmpty())
        fileName += type.startsWith(QLatin1Char('.')) ? type : QLatin1Char('.') + type;
    const QString folder = mResourcePath.endsWith(QLatin1Char('/')) ? mResourcePath : mResourcePath + QLatin1Char('/');
    // Cleaning resolves ".." before the test: "../Info.plist" in ":/resources/" becomes
    // ":/Info.plist", which lies outside and is refused. The folder's trailing slash also keeps
    // out a sibling such as ":/resources2".
    const QString path = QDir::cleanPath(folder + fileName);
    if (!path.startsWith(folder))
        return {};
    return QFileInfo(path).isFile() ? path : QString();
}

QString Bundle::pathForImageResource(const QString& name) const
{
    // If the exact file is missing the search goes on, so "a.png" may still find "a.png.png".
    if (hasImageExtension(name)) {
        const QString path = pathForResource(name);
        if (!path.isEmpty())
            return path;
    }
    for (const char* extension : kImageExtensions) {
        const QString path = pathForResource(name, QLatin1String(extension));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

const QVariantMap& Bundle::infoDictionary() const
{
    // Concurrent first callers wait for a single read. A failed read also counts as done and is
    // not tried again.
    std::call_once(mInfo->loaded, [this] { mInfo->dictionary = readInfoDictionary(mInfoPlistPath); });
    return mInfo->dictionary;
}

QVariant Bundle::objectForInfoDictionaryKey(const QString& key) const
{
    return infoDictionary().value(key);
}

QString Bundle::bundleIdentifier() const
{
    return objectForInfoDictionaryKey(QStringLiteral("CFBundleIdentifier")).toString();
}

} // namespace platform
