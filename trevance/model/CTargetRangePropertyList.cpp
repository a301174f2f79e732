/*
 * Turns a range into its dictionary and back. Reading settles the form from the type of the start
 * value, takes the three offsets in turn, then the flag, and ends at the first value it cannot
 * read with a message naming the key. Only a complete set of values reaches the constructor.
 */
#include "trevance/model/CTargetRange.h"
#include "trevance/model/PropertyListScalars.h"

#include <QMetaType>

#include <optional>
#include <utility>

namespace {

const QString kStartDayOffsetKey = QStringLiteral("StartDayOffset");
const QString kMinimumDaysKey = QStringLiteral("MinimumDays");
const QString kMaximumDaysKey = QStringLiteral("MaximumDays");
const QString kActiveKey = QStringLiteral("Active");

// Words the failure for an offset that unsigned32Value turned down. The tests run from the
// narrowest case to the catch-all, so the last message is left for values that are neither strings
// nor readable as integers.
QString unreadable(const QString& key, const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("The target range has no \"%1\".").arg(key);
    if (value.typeId() == QMetaType::QString)
        return QStringLiteral("The target range's \"%1\" \"%2\" is no whole number from 0 to 4294967295.")
            .arg(key, value.toString().left(40));
    // A floating value without an integer value is reported without its number; one that has an
    // integer value falls through to the range message, which prints it.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        if (!trevance::integerValue(value))
            return QStringLiteral("The target range's \"%1\" is no whole number from 0 to 4294967295.").arg(key);
    }
    if (trevance::integerValue(value))
        return QStringLiteral("The target range's \"%1\" %2 is outside 0 to 4294967295.")
            .arg(key, QString::number(*trevance::integerValue(value)));
    return QStringLiteral("The target range's \"%1\" is %2, not a number.").arg(key, trevance::kindOfValue(value));
}

} // namespace

QVariantMap CTargetRange::propertyListRepresentation() const
{
    // The offsets go in as unsigned numbers, not strings, so reading this dictionary back does not
    // take the text form.
    return QVariantMap{
        {kStartDayOffsetKey, QVariant::fromValue(mStartDayOffset)},
        {kMinimumDaysKey, QVariant::fromValue(mFirstTargetOffset)},
        {kMaximumDaysKey, QVariant::fromValue(mLastTargetOffset)},
        {kActiveKey, QVariant(mActive)},
    };
}

platform::Result<CTargetRange>
CTargetRange::targetRangeWithPropertyListRepresentation(const QVariantMap& representation)
{
    using Result = platform::Result<CTargetRange>;
    const QVariant startValue = representation.value(kStartDayOffsetKey);
    // The old text form writes every number as a string.
    const bool textForm = startValue.typeId() == QMetaType::QString;

    std::uint32_t offsets[3];
    const QString* const keys[3] = {&kStartDayOffsetKey, &kMinimumDaysKey, &kMaximumDaysKey};
    // The slots follow the keys: 0 is the start, 1 the minimum, 2 the maximum. A missing start
    // value is no string, so it fails here like any other missing offset.
    for (int i = 0; i < 3; ++i) {
        const QVariant value = i == 0 ? startValue : representation.value(*keys[i]);
        const std::optional<std::uint32_t> offset = trevance::unsigned32Value(value);
        if (!offset)
            return Result::failure(unreadable(*keys[i], value));
        offsets[i] = *offset;
    }

    // This default holds only while the key is absent; a flag that is present but unreadable fails
    // instead of falling back to it.
    bool active = textForm;
    const auto activeValue = representation.constFind(kActiveKey);
    if (activeValue != representation.cend()) {
        const std::optional<bool> flag =
            textForm ? trevance::scannedFlagValue(*activeValue) : trevance::flagValue(*activeValue);
        if (!flag)
            return Result::failure(QStringLiteral("The target range's \"Active\" is %1, not a flag.")
                                       .arg(activeValue->typeId() == QMetaType::QString
                                                ? QStringLiteral("\"%1\"").arg(activeValue->toString().left(40))
                                                : trevance::kindOfValue(*activeValue)));
        active = *flag;
    }

    std::uint32_t first = offsets[1];
    std::uint32_t last = offsets[2];
    // The constructor does not check the order, so it is settled here: a minimum of 9 with a
    // maximum of 4 becomes 4 to 9.
    if (first > last)
        std::swap(first, last);
    return Result::success(CTargetRange(offsets[0], first, last, active));
}
