#include "kelmora_kit/cocoa/strings/CPasswordFormatter.h"

#include "kelmora_kit/cocoa/strings/CStringUtilities.h"

#include <algorithm>

CPasswordFormatter::CPasswordFormatter() = default;

CPasswordFormatter::~CPasswordFormatter()
{
    // Leave no copy of the password in freed memory.
    mShadowString.fill(QChar(u'\0'));
}

std::optional<QVariant> CPasswordFormatter::getObjectValue(const QString& string)
{
    if (string.isEmpty() || string != BulletStringForString(string)) {
        mShadowString = string;
        mResetIfEdited = true;
    }
    return QVariant(string);
}

std::optional<QString> CPasswordFormatter::stringForObjectValue(const QVariant& value) const
{
    return BulletStringForString(value.toString());
}

bool CPasswordFormatter::isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRange(
    const QString& partial, NSRange& proposedSelectedRange, const QString&, NSRange originalSelectedRange,
    std::optional<QString>& newPartialString)
{
    // The edit's ranges come from the field; clamp them so that a stale selection can never
    // index outside either text.
    const qsizetype shadowLength = mShadowString.size();
    const qsizetype from = std::min<qsizetype>(static_cast<qsizetype>(originalSelectedRange.location), partial.size());
    const qsizetype caret =
        std::clamp<qsizetype>(static_cast<qsizetype>(proposedSelectedRange.location), from, partial.size());
    const QString typed = partial.mid(from, caret - from);

    if (mResetIfEdited) {
        mResetIfEdited = false;
        mShadowString = typed;
        newPartialString = BulletStringForString(mShadowString);
        proposedSelectedRange = NSMakeRange(static_cast<NSUInteger>(mShadowString.size()), 0);
        return false;
    }
    const qsizetype replaceFrom = std::min(from, shadowLength);
    const qsizetype replaceLength =
        std::min<qsizetype>(static_cast<qsizetype>(originalSelectedRange.length), shadowLength - replaceFrom);
    mShadowString.replace(replaceFrom, replaceLength, typed);
    newPartialString = BulletStringForString(partial);
    return false;
}
