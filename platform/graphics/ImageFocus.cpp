/*
 * Makes an image's first bitmap the current drawing target, with the painter scaled and mirrored
 * before the guard publishes it, so callers draw in the image's points.
 */
#include "platform/graphics/ImageFocus.h"

#include "platform/graphics/Image.h"

#include <cmath>

namespace platform {

ImageFocus::ImageFocus(Image& image)
{
    const NSSize size = image.size();
    if (image.representations().isEmpty()) {
        const qreal ratio = image.devicePixelRatio();
        const auto pixels = [ratio](float points) {
            // Rounded up so that part of a pixel still gets room: 10.3 points at ratio 2 give 21
            // pixels.
            return points > 0 ? static_cast<int>(std::ceil(points * ratio)) : 0;
        };
        image.addRepresentation(Bitmap(pixels(size.width), pixels(size.height), ratio));
    }
    QImage& target = image.representations().front().image();
    if (target.isNull() || !(size.width > 0 && size.height > 0)) {
        // Nothing to draw into: a context that draws nothing, so drawing cannot reach an outer one.
        mGuard.emplace(nullptr, image.isFlipped());
        return;
    }
    mPainter.begin(&target);
    mPainter.setRenderHint(QPainter::Antialiasing);
    const QSizeF points = target.deviceIndependentSize();
    // The image's size may have changed since the bitmap was made; this stretches it over the
    // whole bitmap.
    mPainter.scale(points.width() / size.width, points.height() / size.height);
    if (!image.isFlipped()) {
        mPainter.translate(0, size.height);
        mPainter.scale(1, -1);
    }
    mGuard.emplace(&mPainter, image.isFlipped());
}

ImageFocus::~ImageFocus()
{
    // The context goes first, since it points to the painter.
    mGuard.reset();
    if (mPainter.isActive())
        mPainter.end();
}

} // namespace platform
