/*
 * Tells whether two variants hold different values, comparing numbers across their types and
 * everything else only within one type.
 */
#include "kelmora_kit/cocoa/CDifferent.h"

namespace {

bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

bool Different(const QVariant& a, const QVariant& b)
{
    // Two invalid variants count as the same; an invalid one differs from any valid one.
    if (!a.isValid() || !b.isValid())
        return a.isValid() != b.isValid();
    // An int 1 and a double 1.0 do not differ, nor do true and 1.
    if (isNumber(a) && isNumber(b))
        return !(a == b);
    // The string "1" and the int 1 differ by type alone.
    return a.metaType() != b.metaType() || !(a == b);
}
