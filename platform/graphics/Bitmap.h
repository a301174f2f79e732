#pragma once

#include "platform/geometry/NSGeometry.h"

#include <QImage>

#include <memory>

namespace platform {

// A shared handle on one 8-bit RGBA bitmap: bytes R, G, B, A per pixel in memory, rows
// bytesPerRow() apart, and a size in points of its own. Copies of the handle share the pixels,
// so in-place operations through any of them change the one bitmap; copy() makes a new one.
// New bitmaps are zero-filled Format_RGBA8888_Premultiplied images.
class Bitmap {
public:
    // The null handle.
    Bitmap() = default;
    // A zero-filled bitmap of the given pixels and a size in points of pixels / ratio.
    Bitmap(int pixelsWide, int pixelsHigh, qreal devicePixelRatio = 1);
    // Wraps the image itself when it is RGBA8888 (either form), so its buffer is the bitmap's
    // (rows may be padded); other formats are converted to RGBA8888_Premultiplied first.
    explicit Bitmap(QImage image);

    bool isNull() const { return !mState; }
    explicit operator bool() const { return !isNull(); }

    // The shared image; writing to it changes this bitmap for every handle.
    QImage& image() const;
    // The pixels for writing (a buffer shared with another QImage is detached first) and for
    // reading only.
    unsigned char* bitmapData() const;
    const unsigned char* constBitmapData() const;
    int pixelsWide() const;
    int pixelsHigh() const;
    int bytesPerRow() const;
    NSSize size() const;
    void setSize(NSSize size) const;
    bool isPremultiplied() const;

    // A new bitmap with the same pixels (rows packed) and size.
    Bitmap copy() const;

    // Same bitmap, not same pixels.
    friend bool operator==(const Bitmap& a, const Bitmap& b) { return a.mState == b.mState; }

private:
    struct State {
        QImage image;
        NSSize size;
    };
    std::shared_ptr<State> mState;
};

} // namespace platform
