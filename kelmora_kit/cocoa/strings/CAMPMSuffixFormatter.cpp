#include "kelmora_kit/cocoa/strings/CAMPMSuffixFormatter.h"

#include "kelmora_kit/cocoa/strings/CStringUtilities.h"

namespace {
constexpr qsizetype kMaximumLength = 3;
} // namespace

std::optional<QVariant> CAMPMSuffixFormatter::getObjectValue(const QString& string)
{
    return QVariant(string);
}

std::optional<QString> CAMPMSuffixFormatter::stringForObjectValue(const QVariant& value) const
{
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return value.toString();
}

bool CAMPMSuffixFormatter::isPartialStringValidNewEditingString(const QString& partial,
                                                                std::optional<QString>& newEditingString)
{
    newEditingString.reset();
    return partial.size() <= kMaximumLength && !StringContainsWhitespaceOrNewline(partial, false);
}
