#pragma once

// A QImage made the current graphics context while the canvas lives: what "draws into the
// current context" lands in its pixels. Points are pixels / ratio.
#include "platform/graphics/GraphicsContext.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <optional>

namespace platform::testing {

class ImageCanvas {
public:
    ImageCanvas(int width, int height, qreal ratio = 1, bool flipped = true, QColor fill = Qt::white)
        : mImage(static_cast<int>(width * ratio), static_cast<int>(height * ratio),
                 QImage::Format_RGBA8888_Premultiplied)
    {
        mImage.setDevicePixelRatio(ratio);
        mImage.fill(fill);
        mPainter.begin(&mImage);
        if (!flipped) {
            mPainter.translate(0, height);
            mPainter.scale(1, -1);
        }
        mGuard.emplace(&mPainter, flipped);
    }
    ~ImageCanvas() { finish(); }

    QPainter& painter() { return mPainter; }
    // Ends drawing and gives the pixels.
    const QImage& finish()
    {
        mGuard.reset();
        if (mPainter.isActive())
            mPainter.end();
        return mImage;
    }
    // Bytes R, G, B, A of a device pixel.
    std::array<int, 4> pixel(int x, int y)
    {
        finish();
        const uchar* p = mImage.constScanLine(y) + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    QImage mImage;
    QPainter mPainter;
    std::optional<GraphicsContextGuard> mGuard;
};

} // namespace platform::testing
