#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <optional>

// String conveniences (the string category of KelmoraKit), as free functions on QString.
// Lengths and indexes count UTF-16 units.

QString stringWithCRLF();
// The one-character string U+2026, made once and kept.
QString horizontalEllipsisString();
QString stringWithCharacter(char16_t character);
// The data's bytes decoded in `encoding`; nothing when they are not valid in it.
std::optional<QString> stringWithData(const QByteArray& data, QStringConverter::Encoding encoding);
// The same for 7-bit ASCII.
std::optional<QString> stringWithASCIIData(const QByteArray& data);
// A new UUID in its upper-case text form without braces.
QString stringWithUUID();

QString pathByRemovingLeadingSlash(const QString& path);
// The last character, and the last `count` characters; asking for more characters than the
// string holds is reported to the platform's assertion handler.
QString lastCharacter(const QString& string);
QString lastCharacters(const QString& string, unsigned count);
// The runs of characters between whitespace and newline characters, without empty tokens.
QStringList tokenize(const QString& string);

QByteArray dataUsingUTF8Encoding(const QString& string);
// Nothing when the string holds a character outside ASCII.
std::optional<QByteArray> dataUsingASCIIEncoding(const QString& string);

// Whether any / all of `tokens` occur in `string`. An empty token occurs nowhere.
bool matchesAnyTokens(const QString& string, const QStringList& tokens, bool caseInsensitive);
bool matchesAllTokens(const QString& string, const QStringList& tokens, bool caseInsensitive);

// Percent escapes of the UTF-8 bytes of every character except the ASCII letters and digits.
QString stringByAddingPercentEscapes(const QString& string);
// Every %XX escape replaced by its byte, the whole read as UTF-8; nothing when an escape is
// malformed or the bytes are not UTF-8.
std::optional<QString> stringByReplacingPercentEscapes(const QString& string);
