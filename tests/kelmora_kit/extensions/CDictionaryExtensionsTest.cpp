#include "kelmora_kit/cocoa/extensions/CDictionaryExtensions.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(CDictionaryExtensions, NumericValuesOfEntries)
{
    const QVariantMap dictionary{
        {QStringLiteral("text"), QStringLiteral("12abc")},
        {QStringLiteral("spaced"), QStringLiteral("  \n-42.5e1x")},
        {QStringLiteral("word"), QStringLiteral("abc")},
        {QStringLiteral("int"), 7},
        {QStringLiteral("double"), -3.75},
        {QStringLiteral("huge"), 1e300},
        {QStringLiteral("nan"), std::nan("")},
        {QStringLiteral("bool"), true},
        {QStringLiteral("list"), QVariantList{1, 2}},
        {QStringLiteral("overflow"), QStringLiteral("99999999999")},
    };
    struct Case {
        const char* key;
        int intValue;
        double doubleValue;
    };
    const Case cases[] = {
        {"text", 12, 12.0},    {"spaced", -42, -425.0},
        {"word", 0, 0.0},      {"int", 7, 7.0},
        {"double", -3, -3.75}, {"huge", INT_MAX, 1e300},
        {"bool", 1, 1.0},      {"list", 0, 0.0},
        {"missing", 0, 0.0},   {"overflow", INT_MAX, 99999999999.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intValueForStringWithKey(dictionary, QString::fromLatin1(c.key)), c.intValue) << c.key;
        EXPECT_DOUBLE_EQ(doubleValueForStringWithKey(dictionary, QString::fromLatin1(c.key)), c.doubleValue) << c.key;
    }
    EXPECT_EQ(intValueForStringWithKey(dictionary, QStringLiteral("nan")), 0);
}

} // namespace
