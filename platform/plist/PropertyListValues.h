#pragma once

#include <QVariant>

namespace platform {

// Kinds of the QVariant types that property lists hold as numbers, by type id.
// Signed: char, signed char, short, int, long, long long. Unsigned: their unsigned kin.
bool isSignedIntegerType(int typeId);
bool isUnsignedIntegerType(int typeId);
bool isIntegerType(int typeId);
// double and float.
bool isRealType(int typeId);
// An integer or a real type; bool is not a number type.
bool isNumberType(int typeId);

// Equality of property-list values that also compares types all the way down: QVariant's ==
// takes true == 1 and 3.0 == 3. Doubles are equal when their bits are, or when both are NaN
// (so 0.0 and -0.0 differ); dates when both the moment and the time spec are.
bool strictlyEqual(const QVariant& a, const QVariant& b);

} // namespace platform
