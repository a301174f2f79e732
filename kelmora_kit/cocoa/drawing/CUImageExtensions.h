#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/graphics/Image.h"

// Drawing an image from a flipped source rectangle and upright in a flipped context.

// The source rect is measured from the image's top: it is mirrored within the image's bounds
// before the ordinary drawing.
void drawInRectFromFlippedRectOperationFraction(const platform::Image& image, NSRect rect, NSRect fromRect,
                                                unsigned operation, float fraction);
// The image drawn upright in a flipped context: the drawing is mirrored about the middle of
// rect; the graphics state is restored afterwards, also when drawing throws.
void drawFlippedInRect(const platform::Image& image, NSRect rect, NSRect fromRect, unsigned operation, float fraction);
