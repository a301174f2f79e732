#include "kelmora_kit/cocoa/extensions/CDifferent.h"

#include <gtest/gtest.h>

namespace {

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
