/*
 * Sorts QVariant type ids into signed, unsigned and real numbers, and compares two values
 * recursively. The wider predicates are built from the narrower ones, so a type added to one
 * switch also reaches isIntegerType and isNumberType. strictlyEqual settles the type ids first,
 * then calls itself on the members of lists and maps.
 */
#include "platform/plist/PropertyListValues.h"

#include <QDateTime>

#include <cmath>
#include <cstring>

namespace platform {

bool isSignedIntegerType(int typeId)
{
    switch (typeId) {
    // Plain char counts as signed here even where the compiler makes it unsigned.
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

bool isUnsignedIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isIntegerType(int typeId)
{
    return isSignedIntegerType(typeId) || isUnsignedIntegerType(typeId);
}

bool isRealType(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

bool isNumberType(int typeId)
{
    return isIntegerType(typeId) || isRealType(typeId);
}

bool strictlyEqual(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!strictlyEqual(x[i], y[i]))
                return false;
        return true;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        if (x.size() != y.size())
            return false;
        // Maps iterate in key order, so with equal sizes both iterators can go in step and j needs
        // no end check.
        for (auto i = x.cbegin(), j = y.cbegin(); i != x.cend(); ++i, ++j)
            if (i.key() != j.key() || !strictlyEqual(i.value(), j.value()))
                return false;
        return true;
    }
    case QMetaType::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // NaNs can differ in their payload bits, so they are matched before the bytes are
        // compared.
        return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
    }
    case QMetaType::QDateTime: {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        // == compares the moment alone; the same moment in UTC and in local time would pass
        // without the second test.
        return x == y && x.timeSpec() == y.timeSpec();
    }
    default:
        return a == b;
    }
}

} // namespace platform
