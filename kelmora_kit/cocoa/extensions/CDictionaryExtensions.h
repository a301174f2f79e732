#pragma once

#include <QString>
#include <QVariantMap>

// The integer / double value of the value under `key` (text read as its leading number, so
// "12abc" gives 12; numbers by value); 0 when there is none or it is not text or a number.
int intValueForStringWithKey(const QVariantMap& dictionary, const QString& key);
double doubleValueForStringWithKey(const QVariantMap& dictionary, const QString& key);
