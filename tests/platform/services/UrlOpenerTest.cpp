/*
 * Checks that openUrl() hands addresses to the innermost live ScopedUrlRecorder, and that it
 * refuses invalid ones when there is no recorder.
 */
#include "platform/services/UrlOpener.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpener, RecorderKeepsTheAddressesInsteadOfOpeningThem)
{
    const QUrl product(QStringLiteral("https://www.zorvane.com/trevance/"));
    platform::ScopedUrlRecorder outer;
    {
        platform::ScopedUrlRecorder inner;
        EXPECT_TRUE(platform::openUrl(product));
        EXPECT_FALSE(platform::openUrl(QUrl())) << "an empty address opens nothing";
        // A refused address is recorded as well, so the list shows attempts and not successes.
        EXPECT_EQ(inner.urls(), (QList<QUrl>{product, QUrl()}));
        inner.setOpenResult(false);
        EXPECT_FALSE(platform::openUrl(product));
        inner.clear();
        EXPECT_TRUE(inner.urls().isEmpty());
    }
    EXPECT_TRUE(outer.urls().isEmpty());
    EXPECT_TRUE(platform::openUrl(product));
    EXPECT_EQ(outer.urls(), QList<QUrl>{product});
}

TEST(UrlOpener, InvalidAddressIsRefusedWithoutARecorder)
{
    // No recorder stands in here, so the test uses only addresses that must be refused.
    EXPECT_FALSE(platform::openUrl(QUrl()));
    EXPECT_FALSE(platform::openUrl(QUrl(QStringLiteral("http://exa mple.com/%zz"), QUrl::StrictMode)));
}

} // namespace
