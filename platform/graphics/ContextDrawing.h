#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/graphics/Color.h"

class QPainterPath;

// Drawing into the current graphics context, as the platform's colour `set` and path class
// functions do it. Without a current context nothing happens.
namespace platform {

// The colour that later fills and strokes use (both the painter's pen and brush colour).
void setCurrentColor(const Color& color);
// Fills with the current colour, source over.
void fillRect(NSRect rect);
void fillPath(const QPainterPath& path);
// Strokes with the current colour at the context's default line width (butt caps, miter joins).
void strokeRect(NSRect rect);
void strokeLine(NSPoint from, NSPoint to);
void strokePath(const QPainterPath& path);

} // namespace platform
