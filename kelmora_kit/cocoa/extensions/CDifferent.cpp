/*
 * Compares two variants in three stages: validity first, then numbers by value, then type together
 * with value.
 */
#include "kelmora_kit/cocoa/extensions/CDifferent.h"

#include "platform/plist/PropertyListValues.h"

namespace {

// Booleans count as numbers here.
bool isNumber(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool || platform::isNumberType(value.typeId());
}

} // namespace

bool Different(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() != b.isValid();
    // Must precede the type check, which would make equal numbers of different types differ.
    if (isNumber(a) && isNumber(b))
        return !(a == b);
    return a.metaType() != b.metaType() || !(a == b);
}
