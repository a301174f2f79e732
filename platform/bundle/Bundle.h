#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace platform {

// A bundle of resources in Qt's resource system: files found by name (and type) in one resource
// folder, and the keys of an information property list.
//
// The main bundle is the application's: its resources lie under ":/resources" and its
// information property list is ":/Info.plist", both compiled into the executable.
class Bundle {
public:
    static const Bundle& mainBundle();

    // A bundle whose resources lie in resourcePath (such as ":/resources") and whose information
    // property list is the file infoPlistPath; the list is read on first use.
    Bundle(QString resourcePath, QString infoPlistPath);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const QString& resourcePath() const { return mResourcePath; }

    // The path of the resource file name.type (type with or without its leading dot), or of the
    // file name when type is empty; an empty string when there is no such file or the name leads
    // out of the resource folder.
    QString pathForResource(const QString& name, const QString& type = QString()) const;

    // The image resource of that name: the name itself when it has an image file extension, else
    // the first of name.png, name.tiff, name.tif, name.jpg, name.jpeg, name.gif, name.bmp that
    // exists; an empty string when none does.
    QString pathForImageResource(const QString& name) const;

    // The information property list's dictionary: empty when the file is missing or does not
    // hold a dictionary (an unreadable file is logged once).
    const QVariantMap& infoDictionary() const;
    // Its value for key; an invalid QVariant when there is none.
    QVariant objectForInfoDictionaryKey(const QString& key) const;
    // "CFBundleIdentifier" as text.
    QString bundleIdentifier() const;

private:
    struct Info;

    QString mResourcePath;
    QString mInfoPlistPath;
    std::unique_ptr<Info> mInfo;
};

} // namespace platform
