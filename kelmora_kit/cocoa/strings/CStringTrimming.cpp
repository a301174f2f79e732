/*
 * Trims runs of characters from the ends of a string by finding the two cut positions first and
 * copying once. The scans step by code point, while the positions they return count UTF-16 units.
 * The whitespace variants differ just in the set they pass on, which is built on first use and
 * then shared.
 */
#include "kelmora_kit/cocoa/strings/CStringTrimming.h"

using platform::CharacterSet;

namespace {

qsizetype leadingRunEnd(const CharacterSet& set, const QString& string)
{
    qsizetype at = 0;
    while (at < string.size()) {
        qsizetype units = 1;
        if (!set.contains(platform::codePointAt(string, at, &units)))
            break;
        // A character outside the BMP takes two units; stepping by one would test half of a
        // surrogate pair.
        at += units;
    }
    return at;
}

// Scans backwards but never below `floor`, so the result is at least `floor`.
qsizetype trailingRunStart(const CharacterSet& set, const QString& string, qsizetype floor)
{
    qsizetype end = string.size();
    while (end > floor) {
        qsizetype units = 1;
        if (!set.contains(platform::codePointBefore(string, end, &units)))
            break;
        end -= units;
    }
    return end;
}

const CharacterSet& whitespace()
{
    static const CharacterSet set = CharacterSet::whitespace();
    return set;
}

const CharacterSet& whitespaceAndNewline()
{
    static const CharacterSet set = CharacterSet::whitespaceAndNewline();
    return set;
}

} // namespace

QString TrimCharacterSetFromStart(const CharacterSet& set, const QString& string)
{
    return string.mid(leadingRunEnd(set, string));
}

QString TrimCharacterSetFromEnd(const CharacterSet& set, const QString& string)
{
    return string.left(trailingRunStart(set, string, 0));
}

QString TrimCharacterSetFromStartAndEnd(const CharacterSet& set, const QString& string)
{
    const qsizetype start = leadingRunEnd(set, string);
    // The leading end is the floor, which keeps the length from going negative: "  a " gives start
    // 2 and end 3, so one character; three spaces give 3 and 3, so an empty string.
    return string.mid(start, trailingRunStart(set, string, start) - start);
}

QString TrimWhitespaceFromStart(const QString& string)
{
    return TrimCharacterSetFromStart(whitespace(), string);
}
QString TrimWhitespaceFromEnd(const QString& string)
{
    return TrimCharacterSetFromEnd(whitespace(), string);
}
QString TrimWhitespaceFromStartAndEnd(const QString& string)
{
    return TrimCharacterSetFromStartAndEnd(whitespace(), string);
}

QString TrimWhitespaceAndNewlineFromStart(const QString& string)
{
    return TrimCharacterSetFromStart(whitespaceAndNewline(), string);
}
QString TrimWhitespaceAndNewlineFromEnd(const QString& string)
{
    return TrimCharacterSetFromEnd(whitespaceAndNewline(), string);
}
QString TrimWhitespaceAndNewlineFromStartAndEnd(const QString& string)
{
    return TrimCharacterSetFromStartAndEnd(whitespaceAndNewline(), string);
}
