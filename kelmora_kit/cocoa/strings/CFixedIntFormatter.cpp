#include "kelmora_kit/cocoa/strings/CFixedIntFormatter.h"

#include "kelmora_kit/cocoa/strings/CStringUtilities.h"
#include "kelmora_kit/cocoa/strings/NumberValue.h"
#include "platform/text/StringValues.h"

CFixedIntFormatter::CFixedIntFormatter(unsigned places, int min, int max, bool leadingZero, bool forceValid)
    : CFixedFormatter(places, false), mMin(min), mMax(max), mLeadingZero(leadingZero), mForceValid(forceValid)
{
}

std::optional<QVariant> CFixedIntFormatter::getObjectValue(const QString& string)
{
    int value = platform::intValue(string);
    if (mForceValid) {
        if (value < mMin)
            value = mMin;
        if (value > mMax)
            value = mMax;
    }
    if (value < mMin || value > mMax)
        return std::nullopt;
    return QVariant(value);
}

std::optional<QString> CFixedIntFormatter::stringForObjectValue(const QVariant& value) const
{
    if (!kelmora::isNumberValue(value) && value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return FormatInt(platform::intValue(value), static_cast<int>(mPlaces), mLeadingZero);
}

bool CFixedIntFormatter::isPartialStringValidNewEditingString(const QString& partial,
                                                              std::optional<QString>& newEditingString)
{
    return CFixedFormatter::isPartialStringValidNewEditingString(partial, newEditingString)
        && StringContainsOnlyDigits(partial);
}
