/*
 * Stateless helpers that search, cut, pad, complete and classify strings. The classifying
 * functions share one scan that looks for a code point of a given set, and a question about a
 * whole string is put as a search for a counterexample in the inverted set. Lengths, counts and
 * positions are in UTF-16 units, while set membership is decided per code point. The character
 * sets are function-local statics, built once on first use.
 */
#include "kelmora_kit/cocoa/strings/CStringUtilities.h"

#include "platform/services/AssertionHandler.h"
#include "platform/text/CharacterSet.h"

#include <algorithm>
#include <cstdio>
#include <string>

using platform::CharacterSet;

namespace {

// Stops at the first member of `set`; the empty string has none and gives false.
bool anyCodePoint(const QString& string, const CharacterSet& set)
{
    for (qsizetype i = 0; i < string.size();) {
        qsizetype units = 1;
        if (set.contains(platform::codePointAt(string, i, &units)))
            return true;
        i += units;
    }
    return false;
}

} // namespace

QString StringByTruncatingString(const QString& string, unsigned count)
{
    return string.left(count);
}

QString FormatInt(int value, int places, bool leadingZero)
{
    if (!leadingZero)
        return QString::number(value);
    constexpr int kMaxWidth = 1024;
    // A negative width makes snprintf pad on the right with spaces: value 42 with places -5 gives
    // "42" and three spaces. With places 4, value -7 gives "-007", as the sign counts towards the
    // width.
    const int width = std::clamp(places, -kMaxWidth, kMaxWidth);
    // Room for the widest clamped field and the terminating zero, so the output is never cut
    // short.
    std::string text(static_cast<size_t>(kMaxWidth) + 16, '\0');
    const int length = std::snprintf(text.data(), text.size(), "%0*d", width, value);
    return QString::fromLatin1(text.data(), length < 0 ? 0 : length);
}

bool SearchAndReplace(QString& io, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return false;
    const qsizetype at = io.indexOf(search);
    if (at < 0)
        return false;
    // The edit runs on a copy, so `io` keeps its text until the assignment even when `replacement`
    // refers to the same string.
    io = QString(io).replace(at, search.size(), replacement);
    return true;
}

bool CompleteString(const QString& partial, const QStringList& candidates, QString& completion)
{
    if (partial.isEmpty())
        return false;
    for (const QString& candidate : candidates) {
        if (candidate.startsWith(partial, Qt::CaseInsensitive)) {
            // List order decides, not the closest match, and the candidate keeps its own
            // capitalisation.
            completion = candidate;
            return true;
        }
    }
    return false;
}

bool StringBeginsWithString(const QString& string, const QString& prefix)
{
    return !prefix.isEmpty() && string.startsWith(prefix);
}

bool StringContainsString(const QString& string, const QString& substring)
{
    return !substring.isEmpty() && string.contains(substring);
}

bool IsVisibleString(const QString& string)
{
    static const CharacterSet visible = CharacterSet::whitespaceAndNewline().inverted();
    return anyCodePoint(string, visible);
}

bool StringContainsOnlyDigits(const QString& string)
{
    static const CharacterSet nonDigits = CharacterSet::decimalDigit().inverted();
    return !anyCodePoint(string, nonDigits);
}

bool StringContainsWhitespaceOrNewline(const QString& string, bool allowSpaces)
{
    static const CharacterSet all = CharacterSet::whitespaceAndNewline();
    static const CharacterSet withoutSpace =
        CharacterSet::whitespaceAndNewline().removingCharacters(QStringLiteral(" "));
    return anyCodePoint(string, allowSpaces ? withoutSpace : all);
}

QString StringByDuplicatingCharacter(char16_t character, unsigned count)
{
    return QString(static_cast<qsizetype>(count), QChar(character));
}

QString BulletStringForString(const QString& string)
{
    // One bullet per UTF-16 unit, so a character outside the BMP gets two. Both strings have the
    // same length, and a position in one is valid in the other.
    return StringByDuplicatingCharacter(u'\u2022', static_cast<unsigned>(string.size()));
}

QString StripControlCharacters(const QString& string)
{
    static const CharacterSet controls = CharacterSet::control();
    QString result;
    result.reserve(string.size());
    for (qsizetype i = 0; i < string.size();) {
        qsizetype units = 1;
        if (!controls.contains(platform::codePointAt(string, i, &units)))
            result.append(QStringView(string).mid(i, units));
        i += units;
    }
    return result;
}

bool ScanCharacters(platform::Scanner& scanner, int count, QString& characters)
{
    const qsizetype location = scanner.scanLocation();
    // Comparing with the remaining length avoids adding `count` to the location before it is known
    // to fit. A count of 0 succeeds at the end of the string.
    if (count < 0 || scanner.string().size() - location < count) {
        characters = QString();
        return false;
    }
    characters = scanner.string().mid(location, count);
    scanner.setScanLocation(location + count);
    return true;
}

QString StringByDeletingRange(const QString& string, NSRange range)
{
    // Must come before the range check, which NSNotFound would fail.
    if (range.location == NSNotFound)
        return string;
    const auto size = static_cast<NSUInteger>(string.size());
    // The first test keeps the unsigned subtraction in the second from wrapping. With 5
    // characters, {3, 2} passes and {3, 3} fails, as 3 exceeds the 2 left.
    PLATFORM_ASSERT(range.location <= size && range.length <= size - range.location, "CUString",
                    QStringLiteral("range {%1, %2} beyond a string of %3 characters")
                        .arg(range.location)
                        .arg(range.length)
                        .arg(size));
    QString result = string;
    result.remove(static_cast<qsizetype>(range.location), static_cast<qsizetype>(range.length));
    return result;
}
