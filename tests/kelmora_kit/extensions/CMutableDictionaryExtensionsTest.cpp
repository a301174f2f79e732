#include "kelmora_kit/cocoa/extensions/CMutableDictionaryExtensions.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace
