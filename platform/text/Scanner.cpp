/*
 * Walks through a string from a stored location, matching fixed text or runs of characters. Each
 * scan first looks past the skipped characters and moves the location only on success, so a failed
 * attempt can be followed by another from the same place.
 */
#include "platform/text/Scanner.h"

#include "platform/services/AssertionHandler.h"

#include <utility>

namespace platform {

Scanner::Scanner(QString string) : mString(std::move(string))
{
}

void Scanner::setScanLocation(qsizetype location)
{
    PLATFORM_ASSERT(
        location >= 0 && location <= mString.size(), "Scanner",
        QStringLiteral("scan location %1 beyond the end of a string of length %2").arg(location).arg(mString.size()));
    mLocation = location;
}

qsizetype Scanner::skippedLocation() const
{
    // Works on a copy of the location, so merely looking ahead consumes nothing.
    qsizetype at = mLocation;
    while (at < mString.size()) {
        qsizetype units = 1;
        if (!mSkipped.contains(codePointAt(mString, at, &units)))
            break;
        at += units;
    }
    return at;
}

bool Scanner::isAtEnd() const
{
    return skippedLocation() >= mString.size();
}

bool Scanner::scanString(const QString& text, QString* into)
{
    const qsizetype start = skippedLocation();
    const auto sensitivity = mCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Empty text would match anywhere without progress, so it counts as a failure.
    if (text.isEmpty() || !QStringView(mString).mid(start).startsWith(text, sensitivity))
        return false;
    // Copied from the scanned string, so its own letter case is kept when case is ignored.
    if (into)
        *into = mString.mid(start, text.size());
    mLocation = start + text.size();
    return true;
}

bool Scanner::scanCharactersFromSet(const CharacterSet& set, QString* into)
{
    const qsizetype start = skippedLocation();
    // Skipping applies only before the run. With spaces skipped, scanning digits in "  42 7"
    // starts at 2, yields "42" and leaves the location at 4.
    qsizetype end = start;
    while (end < mString.size()) {
        qsizetype units = 1;
        if (!set.contains(codePointAt(mString, end, &units)))
            break;
        end += units;
    }
    if (end == start)
        return false;
    if (into)
        *into = mString.mid(start, end - start);
    mLocation = end;
    return true;
}

} // namespace platform
