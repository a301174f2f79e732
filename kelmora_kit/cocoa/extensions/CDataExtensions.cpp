/*
 * Supplies short separator byte strings and searches byte arrays by position. The searches turn
 * Qt's signed results into unsigned locations, and UTF-8 decoding is passed on to stringWithData.
 */
#include "kelmora_kit/cocoa/extensions/CDataExtensions.h"

#include "kelmora_kit/cocoa/strings/CUString.h"

QByteArray dataWithZero()
{
    // Count and fill character are given because a plain C string would end at the zero and come
    // out empty.
    return QByteArray(1, '\0');
}
QByteArray dataWithLF()
{
    return QByteArrayLiteral("\n");
}
QByteArray dataWithCR()
{
    return QByteArrayLiteral("\r");
}
QByteArray dataWithCRLF()
{
    return QByteArrayLiteral("\r\n");
}
QByteArray dataWithCRLFCRLF()
{
    return QByteArrayLiteral("\r\n\r\n");
}

unsigned locationInData(const QByteArray& needle, const QByteArray& haystack)
{
    if (needle.isEmpty())
        return 0;
    if (needle.size() > haystack.size())
        return kelmora::kDataNotFound;
    const qsizetype at = haystack.indexOf(needle);
    return at < 0 ? kelmora::kDataNotFound : static_cast<unsigned>(at);
}

QList<unsigned> locationsInData(const QByteArray& needle, const QByteArray& haystack)
{
    QList<unsigned> locations;
    if (needle.size() > haystack.size())
        return locations;
    // An empty needle matches before each byte and at the end, so two bytes give 0, 1 and 2.
    if (needle.isEmpty()) {
        locations.reserve(haystack.size() + 1);
        for (qsizetype i = 0; i <= haystack.size(); ++i)
            locations.append(static_cast<unsigned>(i));
        return locations;
    }
    // Resuming one byte after each hit, not after the whole needle, finds overlaps: "aa" in "aaaa"
    // gives 0, 1 and 2.
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
        locations.append(static_cast<unsigned>(at));
    return locations;
}

std::optional<QString> stringUsingUTF8Encoding(const QByteArray& data)
{
    return stringWithData(data, QStringConverter::Utf8);
}
