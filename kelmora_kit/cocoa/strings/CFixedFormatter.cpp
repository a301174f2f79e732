#include "kelmora_kit/cocoa/strings/CFixedFormatter.h"

#include "kelmora_kit/cocoa/strings/CStringUtilities.h"

CFixedFormatter::CFixedFormatter(unsigned places, bool allowSpaces) : mPlaces(places), mAllowSpaces(allowSpaces)
{
}

std::optional<QVariant> CFixedFormatter::getObjectValue(const QString& string)
{
    return QVariant(string);
}

std::optional<QString> CFixedFormatter::stringForObjectValue(const QVariant& value) const
{
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return value.toString();
}

bool CFixedFormatter::isPartialStringValidNewEditingString(const QString& partial,
                                                           std::optional<QString>& newEditingString)
{
    newEditingString.reset();
    return static_cast<qsizetype>(mPlaces) >= partial.size()
        && !StringContainsWhitespaceOrNewline(partial, mAllowSpaces);
}
