/*
 * Judges a QVariant by its stored type and converts nothing, so a string holding "12" is not a
 * number and neither is an invalid variant.
 */
#include "kelmora_kit/cocoa/strings/NumberValue.h"

namespace kelmora {

bool isNumberValue(const QVariant& value)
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
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace kelmora
