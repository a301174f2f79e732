#include "kelmora_kit/cocoa/extensions/CDictionaryExtensions.h"
#include "kelmora_kit/cocoa/extensions/CDifferent.h"
#include "kelmora_kit/cocoa/extensions/CIndexSetExtensions.h"
#include "kelmora_kit/cocoa/extensions/CMutableDictionaryExtensions.h"
#include "kelmora_kit/cocoa/extensions/CURLExtensions.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(CURLExtensions, DescribesEveryPartInOrder)
{
    const QUrl url(QStringLiteral("https://ann@example.com:8443/a/./b%20c;type=x?q=1%2F2#frag"));
    const QString text = extendedDescription(url);
    const QString expectedParts[] = {
        QStringLiteral("absoluteString:'https://ann@example.com:8443/a/./b%20c;type=x?q=1%2F2#frag'"),
        QStringLiteral("baseURL:'(null)'"),
        QStringLiteral("fragment:'frag'"),
        QStringLiteral("host'example.com'"),
        QStringLiteral("parameterString:'type=x'"),
        QStringLiteral("password:'(null)'"),
        QStringLiteral("path:'/a/./b c'"),
        QStringLiteral("port:'8443'"),
        QStringLiteral("query:'q=1%2F2'"),
        QStringLiteral("resourceSpecifier:'//ann@example.com:8443/a/./b%20c;type=x?q=1%2F2#frag'"),
        QStringLiteral("scheme:'https'"),
        QStringLiteral("standardizedURL:'https://ann@example.com:8443/a/b%20c;type=x?q=1%2F2#frag'"),
        QStringLiteral("user:'ann'"),
    };
    qsizetype previous = -1;
    for (const QString& part : expectedParts) {
        const qsizetype at = text.indexOf(part);
        EXPECT_GT(at, previous) << part.toStdString() << "\n in " << text.toStdString();
        previous = at;
    }
    EXPECT_TRUE(text.startsWith(QStringLiteral("absoluteString:'"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("user:'ann'"))) << text.toStdString();
}

TEST(CURLExtensions, NeverShowsThePassword)
{
    const QUrl url(QStringLiteral("ftp://ann:s3cr%65t@example.com/file"));
    const QString text = extendedDescription(url);
    EXPECT_FALSE(text.contains(QStringLiteral("s3cr"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("password:'********'"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("user:'ann'"))) << text.toStdString();
}

TEST(CIndexSetExtensions, AllIndexesIncreasing)
{
    EXPECT_EQ(allIndexes({5, 1, 3, 4294967295u}), (QList<unsigned>{1, 3, 5, 4294967295u}));
    EXPECT_TRUE(allIndexes({}).isEmpty());
}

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

TEST(CMutableDictionaryExtensions, AddEntriesReplacingOrNot)
{
    const QVariantMap original{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
    const QVariantMap entries{{QStringLiteral("b"), 20}, {QStringLiteral("c"), 30}};

    QVariantMap replaced = original;
    addEntriesFromDictionaryReplacing(replaced, entries, true);
    EXPECT_EQ(replaced, (QVariantMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 20}, {QStringLiteral("c"), 30}}));

    QVariantMap kept = original;
    addEntriesFromDictionaryReplacing(kept, entries, false);
    EXPECT_EQ(kept, (QVariantMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}, {QStringLiteral("c"), 30}}));
}

TEST(CDifferent, NilSafeInequality)
{
    const QVariant nil;
    EXPECT_FALSE(Different(nil, nil));
    EXPECT_TRUE(Different(nil, QVariant(QStringLiteral("x"))));
    EXPECT_TRUE(Different(QVariant(QStringLiteral("x")), nil));
    EXPECT_FALSE(Different(QVariant(QStringLiteral("x")), QVariant(QStringLiteral("x"))));
    EXPECT_TRUE(Different(QVariant(QStringLiteral("x")), QVariant(QStringLiteral("y"))));
    EXPECT_TRUE(Different(QVariant(QStringLiteral("1")), QVariant(1))); // QVariant's == takes these as equal
    EXPECT_TRUE(Different(QVariant(QByteArray("x")), QVariant(QStringLiteral("x"))));
    EXPECT_FALSE(Different(QVariant(3), QVariant(3.0)));
    EXPECT_FALSE(Different(QVariant(true), QVariant(1)));
    EXPECT_TRUE(Different(QVariant(QVariantList{1}), QVariant(QVariantList{2})));
    EXPECT_FALSE(Different(QVariant(QVariantList{1}), QVariant(QVariantList{1})));
}

} // namespace
