/*
 * Creates, splits, matches and encodes strings. Conversions that can fail return an optional, so a
 * failure stays distinct from an empty result, while asking for more trailing characters than
 * there are is an assertion. The token matchers share one test for a single token. Percent
 * escaping works on UTF-8 bytes in both directions, so one character may become several escapes,
 * and unescaping gathers the bytes before it decodes them.
 */
#include "kelmora_kit/cocoa/strings/CUString.h"

#include "platform/services/AssertionHandler.h"
#include "platform/text/CharacterSet.h"
#include "platform/text/HexDigits.h"
#include "platform/text/TextDecoding.h"

#include <QUuid>

namespace {

bool occursIn(const QString& string, const QString& token, Qt::CaseSensitivity sensitivity)
{
    // Qt finds an empty string in every string, so an empty token is ruled out first.
    return !token.isEmpty() && string.contains(token, sensitivity);
}

bool isAsciiAlphanumeric(uchar byte)
{
    // Plain ranges keep the answer independent of the locale, unlike isalnum.
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

} // namespace

QString stringWithCRLF()
{
    return QStringLiteral("\r\n");
}

QString horizontalEllipsisString()
{
    static const QString ellipsis(QChar(0x2026));
    return ellipsis;
}

QString stringWithCharacter(char16_t character)
{
    return QString(QChar(character));
}

std::optional<QString> stringWithData(const QByteArray& data, QStringConverter::Encoding encoding)
{
    return platform::decodeExactly(data, encoding);
}

std::optional<QString> stringWithASCIIData(const QByteArray& data)
{
    for (char byte : data)
        if (static_cast<uchar>(byte) > 0x7F)
            return std::nullopt;
    return QString::fromLatin1(data);
}

QString stringWithUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString pathByRemovingLeadingSlash(const QString& path)
{
    return path.startsWith(u'/') ? path.mid(1) : path;
}

QString lastCharacter(const QString& string)
{
    // An empty string fails the assertion in lastCharacters.
    return lastCharacters(string, 1);
}

QString lastCharacters(const QString& string, unsigned count)
{
    // QString::right returns the whole string when the count is too large, which would hide the
    // mistake.
    PLATFORM_ASSERT(
        count <= static_cast<quint64>(string.size()), "CUString",
        QStringLiteral("asked for the last %1 characters of a string of length %2").arg(count).arg(string.size()));
    return string.right(count);
}

QStringList tokenize(const QString& string)
{
    static const platform::CharacterSet separators = platform::CharacterSet::whitespaceAndNewline();
    QStringList tokens;
    // -1 means that no token is open. In " ab  c" a token opens at 1, is closed at 3 as "ab", and
    // the next opens at 5; the second space finds none open, so no empty token arises.
    qsizetype start = -1;
    for (qsizetype i = 0; i < string.size();) {
        qsizetype units = 1;
        const bool separator = separators.contains(platform::codePointAt(string, i, &units));
        if (separator && start >= 0) {
            tokens.append(string.mid(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
        i += units;
    }
    // A token that reaches the end has no separator to close it.
    if (start >= 0)
        tokens.append(string.mid(start));
    return tokens;
}

QByteArray dataUsingUTF8Encoding(const QString& string)
{
    return string.toUtf8();
}

std::optional<QByteArray> dataUsingASCIIEncoding(const QString& string)
{
    for (QChar c : string)
        if (c.unicode() > 0x7F)
            return std::nullopt;
    return string.toLatin1();
}

bool matchesAnyTokens(const QString& string, const QStringList& tokens, bool caseInsensitive)
{
    const auto sensitivity = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const QString& token : tokens)
        if (occursIn(string, token, sensitivity))
            return true;
    // An empty list matches nothing here, whereas matchesAllTokens answers true for it. An empty
    // token is passed over here but makes that one fail.
    return false;
}

bool matchesAllTokens(const QString& string, const QStringList& tokens, bool caseInsensitive)
{
    const auto sensitivity = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const QString& token : tokens)
        if (!occursIn(string, token, sensitivity))
            return false;
    return true;
}

QString stringByAddingPercentEscapes(const QString& string)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray bytes = string.toUtf8();
    QString escaped;
    // Three characters per byte is the worst case, with every byte escaped.
    escaped.reserve(bytes.size() * 3);
    for (char c : bytes) {
        // Unsigned, because a negative char shifted right would index before the start of the
        // table.
        const auto byte = static_cast<uchar>(c);
        if (isAsciiAlphanumeric(byte)) {
            escaped.append(QLatin1Char(c));
        } else {
            // Everything but ASCII letters and digits is escaped, including "-" and "/": "/"
            // becomes "%2F" and "é", two bytes in UTF-8, becomes "%C3%A9".
            escaped.append(u'%');
            escaped.append(QLatin1Char(kHex[byte >> 4]));
            escaped.append(QLatin1Char(kHex[byte & 0x0F]));
        }
    }
    return escaped;
}

std::optional<QString> stringByReplacingPercentEscapes(const QString& string)
{
    if (!string.contains(u'%'))
        return string;
    QByteArray bytes;
    bytes.reserve(string.size());
    qsizetype literalStart = 0;
    for (qsizetype i = 0; i < string.size();) {
        if (string[i] != u'%') {
            ++i;
            continue;
        }
        // Two digits must follow: in "a%4" the sign is at 1 and 1 + 2 reaches the length 3, so the
        // whole conversion fails.
        if (i + 2 >= string.size())
            return std::nullopt;
        const int high = platform::hexDigitValue(string[i + 1].unicode());
        const int low = platform::hexDigitValue(string[i + 2].unicode());
        if (high < 0 || low < 0)
            return std::nullopt;
        // Literal text since the last escape goes in first, which keeps the bytes in order.
        bytes.append(QStringView(string).mid(literalStart, i - literalStart).toUtf8());
        // For "%41" the digits 4 and 1 combine to 0x41, the letter A.
        bytes.append(static_cast<char>((high << 4) | low));
        i += 3;
        literalStart = i;
    }
    bytes.append(QStringView(string).mid(literalStart).toUtf8());
    // Decoding waits until here because a single escape may hold just part of a character:
    // "%C3%A9" is one "é".
    return stringWithData(bytes, QStringConverter::Utf8);
}
