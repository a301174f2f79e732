/*
 * Draws text by scaling one large probe font through the painter's transform, so a text already
 * measured costs a hash lookup and a draw. drawStringInRect gets the scale and offset from
 * entryFor, which measures on a miss. All entries share one rectangle size, set of flags and
 * device resolution; position and colour are applied at drawing time and do not affect the cache.
 */
#include "trevance/views/CountdownTextCache.h"

#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "kelmora_kit/cocoa/strings/CTextDrawing.h"
#include "kelmora_kit/cocoa/strings/TextDevice.h"
#include "platform/graphics/GraphicsContext.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace trevance {
namespace {

// The size DrawStringInRect measures at before it scales.
constexpr float kProbeFontSize = 100.0f;

} // namespace

// The returned reference points into the hash, so use it before the next call, which may insert or
// clear.
const CountdownTextCache::Entry& CountdownTextCache::entryFor(const QString& text, NSRect rect, int flags)
{
    QPaintDevice* device = kelmora::currentTextDevice();
    const int dpi = device ? device->logicalDpiY() : 0;
    // A change in any of these discards every entry, so alternating between two sizes measures
    // again at each switch. mHasProbeFont makes the first call set up the font even when the other
    // values equal their defaults.
    if (!mHasProbeFont || dpi != mDpi || flags != mFlags || rect.size.width != mSize.width
        || rect.size.height != mSize.height) {
        mEntries.clear();
        mDpi = dpi;
        mFlags = flags;
        mSize = rect.size;
        mProbeFont = FontDefaultingToSystemFontOfSize(QString(), kProbeFontSize);
        mHasProbeFont = true;
    }
    auto found = mEntries.constFind(text);
    if (found != mEntries.constEnd())
        return *found;
    // Measuring in a rectangle at the origin makes the offset relative, so it fits any rectangle
    // of this size.
    const NSRect origin{NSZeroPoint, rect.size};
    const float fontSize = FontSizeForStringInRect(text, origin, QString(), true);
    const QFontMetricsF metrics(mProbeFont, device);
    Entry entry;
    // A fitted size of 25 gives 25 / 100 = 0.25; a text 200 by 120 in the probe font then takes 50
    // by 30, and that box is aligned.
    entry.scale = fontSize / kProbeFontSize;
    entry.ascent = static_cast<float>(metrics.ascent());
    const NSSize natural =
        NSMakeSize(static_cast<float>(metrics.horizontalAdvance(text)), static_cast<float>(metrics.height()));
    entry.offset = AlignRectToRect(NSRect{NSZeroPoint, ScaleSize(natural, entry.scale)}, origin, flags).origin;
    return *mEntries.insert(text, entry);
}

void CountdownTextCache::drawStringInRect(const QString& text, NSRect rect, int flags, const platform::Color& color)
{
    QPainter* painter = platform::GraphicsContext::currentPainter();
    if (!painter)
        return;
    const Entry& entry = entryFor(text, rect, flags);
    // The negated comparison also rejects NaN; isfinite rejects infinity.
    if (!(entry.scale > 0) || !std::isfinite(entry.scale))
        return;
    const QTransform saved = painter->transform();
    // Translating before scaling keeps the offset in the caller's units. The ascent below is in
    // probe font units and is scaled: 90 at 0.25 puts the baseline 22.5 from the offset.
    painter->translate(rect.origin.x + entry.offset.x, rect.origin.y + entry.offset.y);
    painter->scale(entry.scale, entry.scale);
    painter->setFont(mProbeFont);
    painter->setPen(color.toQColor());
    painter->drawText(QPointF(0, entry.ascent), text);
    painter->setTransform(saved);
}

} // namespace trevance
