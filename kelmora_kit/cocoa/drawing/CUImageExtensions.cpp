/*
 * Two ways round Image::drawInRect: one mirrors the source rectangle, the other mirrors the
 * context.
 */
#include "kelmora_kit/cocoa/drawing/CUImageExtensions.h"

#include "kelmora_kit/cocoa/drawing/CDrawingUtils.h"
#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "platform/graphics/GraphicsContext.h"

void drawInRectFromFlippedRectOperationFraction(const platform::Image& image, NSRect rect, NSRect fromRect,
                                                unsigned operation, float fraction)
{
    const NSSize size = image.size();
    // In an image 100 high, a source at y = 10 with height 20 is read from y = 70.
    image.drawInRect(rect, FlipRectRelativeToRect(fromRect, NSMakeRect(0, 0, size.width, size.height)), operation,
                     fraction);
}

void drawFlippedInRect(const platform::Image& image, NSRect rect, NSRect fromRect, unsigned operation, float fraction)
{
    platform::GraphicsStateGuard state;
    // Mirroring about its own middle maps rect onto itself, so only the content turns over.
    FlipCTMRelativeTo(rect.origin.y + rect.size.height * 0.5f);
    image.drawInRect(rect, fromRect, operation, fraction);
}
