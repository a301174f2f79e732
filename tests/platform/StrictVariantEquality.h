#pragma once

// Assertions of property-list equality that also compares types (platform::strictlyEqual):
// QVariant's == takes true == 1 and 3.0 == 3, which hides a value read back as the wrong kind.
#include "platform/plist/PropertyListValues.h"

#include <QDateTime>
#include <QDebug>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>
#include <string>

namespace plisttest {

using platform::strictlyEqual;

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
