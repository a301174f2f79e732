#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The list of recently opened and saved documents, newest first, kept in a property-list file
// (an array of absolute paths). The file is read on first use and written after every change.
class RecentDocuments {
public:
    static constexpr int kMaximumCount = 10;

    // An empty file name stands for defaultFile().
    explicit RecentDocuments(const QString& file = {});

    QString file() const;
    // Changes the file; the list is read from it on next use.
    void setFile(const QString& file);

    QStringList fileNames();
    // Moves path (made absolute) to the front; the oldest entries beyond the maximum go. False when
    // nothing changed.
    bool note(const QString& path);
    // False when the list was empty already.
    bool clear();

    // RecentDocuments.plist in the application's folder under the user's data folder
    // ($XDG_DATA_HOME/<application name in lower case>/).
    static QString defaultFile();

private:
    void load();
    void save() const;

    QString mFile;
    QStringList mFileNames;
    bool mLoaded = false;
};

} // namespace platform
