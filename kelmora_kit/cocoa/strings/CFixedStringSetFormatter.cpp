#include "kelmora_kit/cocoa/strings/CFixedStringSetFormatter.h"

#include "kelmora_kit/cocoa/strings/CStringUtilities.h"
#include "kelmora_kit/cocoa/strings/NumberValue.h"
#include "platform/text/StringValues.h"

#include <algorithm>
#include <climits>

namespace {

unsigned longestLength(const QStringList& strings)
{
    qsizetype longest = 0;
    for (const QString& string : strings)
        longest = std::max(longest, string.size());
    return static_cast<unsigned>(longest);
}

} // namespace

CFixedStringSetFormatter::CFixedStringSetFormatter(const QStringList& strings, int min)
    : CFixedFormatter(longestLength(strings), true), mStrings(strings), mMin(min)
{
}

int CFixedStringSetFormatter::max() const
{
    const long long last = static_cast<long long>(mMin) + mStrings.size() - 1;
    return static_cast<int>(std::clamp<long long>(last, INT_MIN, INT_MAX));
}

std::optional<QVariant> CFixedStringSetFormatter::getObjectValue(const QString& string)
{
    const qsizetype index = mStrings.indexOf(string);
    if (index < 0)
        return std::nullopt;
    return QVariant(mMin + static_cast<int>(index));
}

std::optional<QString> CFixedStringSetFormatter::stringForObjectValue(const QVariant& value) const
{
    if (!kelmora::isNumberValue(value))
        return std::nullopt;
    // The number's int value, saturated, less min in 64 bits: no value wraps into the list.
    const long long index = static_cast<long long>(platform::intValue(value)) - mMin;
    if (index < 0 || index >= mStrings.size())
        return std::nullopt;
    return mStrings.at(static_cast<qsizetype>(index));
}

bool CFixedStringSetFormatter::autocompleteString(QString& string, NSRange& range) const
{
    QString match;
    if (!CompleteString(string, mStrings, match))
        return false;
    range = NSMakeRange(static_cast<NSUInteger>(string.size()), static_cast<NSUInteger>(match.size() - string.size()));
    string = match;
    return true;
}
