#pragma once

#include "platform/text/CharacterSet.h"

#include <QString>

namespace platform {

// Reads a string from a scan location onwards, skipping a set of characters before each scan,
// as the desktop platform's scanner does. Locations are UTF-16 indexes.
class Scanner {
public:
    explicit Scanner(QString string);

    const QString& string() const { return mString; }

    qsizetype scanLocation() const { return mLocation; }
    // A location beyond the end is a programming error (reported to the assertion handler).
    void setScanLocation(qsizetype location);

    const CharacterSet& charactersToBeSkipped() const { return mSkipped; }
    void setCharactersToBeSkipped(const CharacterSet& set) { mSkipped = set; }

    bool caseSensitive() const { return mCaseSensitive; }
    void setCaseSensitive(bool caseSensitive) { mCaseSensitive = caseSensitive; }

    // Nothing but skipped characters remains.
    bool isAtEnd() const;

    // After skipping, scans `text` when it comes next; `into` (may be null) receives the text read.
    bool scanString(const QString& text, QString* into = nullptr);
    // After skipping, scans the longest run of characters of `set` (at least one).
    bool scanCharactersFromSet(const CharacterSet& set, QString* into = nullptr);

private:
    qsizetype skippedLocation() const;

    QString mString;
    qsizetype mLocation = 0;
    CharacterSet mSkipped = CharacterSet::whitespaceAndNewline();
    bool mCaseSensitive = false;
};

} // namespace platform
