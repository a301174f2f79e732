/*
 * Wraps the platform's property list writer and reader, turning their result objects into a plain
 * value plus an optional message.
 */
#include "kelmora_kit/cocoa/extensions/PropertyListConversions.h"

#include "platform/plist/PropertyList.h"

QByteArray XMLDataFromPropertyList(const QVariant& plist, QString* outError)
{
    auto result = platform::PropertyList::toXml(plist);
    // Stored on success as well as failure, so the caller's string never keeps an older message.
    if (outError)
        *outError = result.errorString();
    if (!result.ok())
        return QByteArray();
    return std::move(result).value();
}

QVariant PropertyListFromXMLData(const QByteArray& data, QString* outError)
{
    auto result = platform::PropertyList::fromData(data);
    if (outError)
        *outError = result.errorString();
    if (!result.ok())
        return QVariant();
    return std::move(result).value();
}
