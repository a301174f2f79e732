#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// Numeric values of text as the desktop platform's strings give them: leading whitespace and
// newlines skipped, an optional sign, then the longest valid prefix ("12abc" gives 12); 0 when
// no number starts the text. Integers saturate at the int range, doubles overflow to infinity.
int intValue(const QString& text);
double doubleValue(const QString& text);

// The same for a property-list value: strings as above, numbers and booleans by value (doubles
// truncated towards zero and saturated, NaN gives 0), anything else 0.
int intValue(const QVariant& value);
double doubleValue(const QVariant& value);

} // namespace platform
