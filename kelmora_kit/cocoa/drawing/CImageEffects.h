#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

class QWidget;

// Images made from images, the text-field bezel and two test routines. Inputs are never
// changed, except by OutlineImage, which draws into the image it is given.

// Every pixel takes the tint's hue, its saturation scaled by the tint's and its brightness
// scaled toward the tint's; greys stay grey, alpha stays.
platform::Image TintedImage(const platform::Image& image, const platform::Color& tint);
// Every channel multiplied by the colour's; on premultiplied pixels the colour channels are
// also multiplied by the colour's alpha, so that no colour exceeds its alpha.
platform::Image MultipliedImage(const platform::Image& image, const platform::Color& color);
// The image over its drop shadow, moved by (dx, dy) in the image's y-up space.
platform::Image ShadowImage(const platform::Image& image, int radius, int dx, int dy, float opacity);
platform::Image DissolveImage(const platform::Image& image, float fraction);
// Strokes the outline inside the image's bounds into the image itself and returns it.
platform::Image& OutlineImage(platform::Image& image, const platform::Color& color, float width);
// The view's current rendering at its size in points (an empty image for a null view).
platform::Image ImageFromView(QWidget* view);
// A white field with a dark top line fading down over three rows, two-column sides and a light
// bottom line, on the screen's top and bottom whichever way the context's y grows.
void DrawInputFieldBezel(NSRect rect);
// A 100 x 100 clear image holding a yellow disc in (25, 25, 50, 50).
platform::Image GenerateTestImage();
// Draws the bitmap effects side by side into the current context's (0, 0, 400, 100), y up.
void DrawTest();
