#pragma once

// Equality of property-list values that also compares types: QVariant's == takes true == 1 and
// 3.0 == 3, which hides a value read back as the wrong kind.
#include <QDateTime>
#include <QDebug>
#include <QString>
#include <QVariant>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace plisttest {

inline bool strictlyEqual(const QVariant& a, const QVariant& b)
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
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.cbegin(); it != x.cend(); ++it)
            if (!strictlyEqual(it.value(), y.value(it.key())))
                return false;
        return true;
    }
    case QMetaType::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
    }
    case QMetaType::QDateTime:
        return a.toDateTime() == b.toDateTime() && a.toDateTime().timeSpec() == b.toDateTime().timeSpec();
    default:
        return a == b;
    }
}

inline std::string describe(const QVariant& value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text.toStdString();
}

inline ::testing::AssertionResult StrictlyEqual(const char* expectedText, const char* actualText,
                                                const QVariant& expected, const QVariant& actual)
{
    if (strictlyEqual(expected, actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualText << " is " << describe(actual) << "\nbut " << expectedText
                                         << " is " << describe(expected);
}

} // namespace plisttest
