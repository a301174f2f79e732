/*
 * Converts between QString and UTF-8 std::string in both directions; decoding gets pointer and
 * size, so zero bytes do not end it.
 */
#include "kelmora_kit/cocoa/strings/CStdStringConversions.h"

#include "platform/text/TextDecoding.h"

QString ToCocoa(const std::string& string)
{
    return platform::decodeUtf8(QByteArrayView(string.data(), qsizetype(string.size())));
}

QString ToCocoa(const std::string* string, const QString& fallback)
{
    return string ? ToCocoa(*string) : fallback;
}

std::string ToStd(const QString& string)
{
    return string.toStdString();
}
