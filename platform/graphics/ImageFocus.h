#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <QPainter>

#include <optional>

namespace platform {

class Image;

// lockFocus and unlockFocus of an image: draws into the image's first representation (made,
// zero-filled, when it has none) as the current context while it lives, with y up unless the
// image is flipped. The context is popped and the painter ended also when an exception passes.
class ImageFocus {
public:
    explicit ImageFocus(Image& image);
    ~ImageFocus();
    ImageFocus(const ImageFocus&) = delete;
    ImageFocus& operator=(const ImageFocus&) = delete;

    QPainter& painter() { return mPainter; }

private:
    QPainter mPainter;
    std::optional<GraphicsContextGuard> mGuard;
};

} // namespace platform
