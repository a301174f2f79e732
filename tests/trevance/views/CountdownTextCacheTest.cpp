/*
 * Paints the same countdown text into two equal white images, one directly and one through the
 * cache, and requires identical pixels.
 */
#include "trevance/views/CountdownTextCache.h"

#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "kelmora_kit/cocoa/strings/CTextDrawing.h"
#include "platform/graphics/GraphicsContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The countdown cache draws exactly what DrawStringInRect draws.
TEST(CountdownTextCacheTest, DrawsAsDrawStringInRect)
{
    const platform::Color ink = platform::Color::colorWithWhite(0, 0.5f);
    for (const char* text : {"3", "12", "120", "7", "12"}) {
        const NSRect rect = NSMakeRect(3.0f, 2.0f, 12.0f, 12.0f);
        QImage direct(20, 20, QImage::Format_RGB32);
        direct.fill(Qt::white);
        QImage cached = direct;
        {
            // The inner scope ends the painter before the images are compared.
            QPainter painter(&direct);
            platform::GraphicsContextGuard context(&painter, true);
            DrawStringInRect(QString::fromLatin1(text), rect, QString(), HAlignCenter | VAlignCenter, &ink);
        }
        // Being static, one cache serves all five passes, so the second "12" reaches a cache that
        // has already drawn it.
        static trevance::CountdownTextCache cache;
        {
            QPainter painter(&cached);
            platform::GraphicsContextGuard context(&painter, true);
            cache.drawStringInRect(QString::fromLatin1(text), rect, HAlignCenter | VAlignCenter, ink);
        }
        EXPECT_EQ(cached, direct) << text;
        // Five draws use four distinct texts, so measuring "12" again would give 5 and fail.
        EXPECT_LE(cache.measuredCount(), 4) << "each text is measured once";
    }
}

} // namespace
