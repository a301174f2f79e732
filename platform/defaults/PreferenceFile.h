#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace platform {

// This process's changes to a domain that are not yet written: a value per key, or nothing for
// a removed key.
using PreferenceChanges = QMap<QString, std::optional<QVariant>>;

// The property-list file of one preference domain: a dictionary at the root, in the XML form.
//
// Writers take an exclusive lock on the folder (its ".lock" file), re-read the file, apply only
// their own changes and replace the file atomically, so that processes sharing a domain keep
// each other's keys. Readers need no lock: the file is only ever replaced whole.
class PreferenceFile {
public:
    // Larger files are not read (and count as damaged).
    static constexpr qint64 kMaximumBytes = 32 * 1024 * 1024;

    enum class Status {
        Missing,    // no file: no values
        Read,       // the values of the file
        Damaged,    // not a property list with a dictionary at its root: no values
        Unreadable, // there, but it could not be read: no values, and never written over
    };

    struct Contents {
        Status status = Status::Missing;
        QVariantMap values;
        QString problem; // why the file is damaged or unreadable
    };

    explicit PreferenceFile(QString path);

    const QString& path() const { return mPath; }

    Contents read() const;

    // Under the folder lock: reads the file, applies the changes and writes the result; a
    // damaged file is first renamed aside (".corrupt", ".corrupt.2", ...) so that its contents
    // survive. Gives the values now in the file, or nothing (logged) when it could not write.
    std::optional<QVariantMap> merge(const PreferenceChanges& changes) const;

private:
    QString mPath;
};

} // namespace platform
