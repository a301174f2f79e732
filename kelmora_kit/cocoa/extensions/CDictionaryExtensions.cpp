/*
 * Looks up the key and leaves the conversion to the platform helpers; a missing key reaches them
 * as an invalid QVariant.
 */
#include "kelmora_kit/cocoa/extensions/CDictionaryExtensions.h"

#include "platform/text/StringValues.h"

int intValueForStringWithKey(const QVariantMap& dictionary, const QString& key)
{
    return platform::intValue(dictionary.value(key));
}

double doubleValueForStringWithKey(const QVariantMap& dictionary, const QString& key)
{
    return platform::doubleValue(dictionary.value(key));
}
