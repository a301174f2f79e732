#include "kelmora_kit/cocoa/extensions/CURLExtensions.h"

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

} // namespace
