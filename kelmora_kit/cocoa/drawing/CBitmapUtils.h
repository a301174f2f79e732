#pragma once

#include "platform/geometry/NSGeometry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

// Operations on 8-bit RGBA bitmaps (bytes R, G, B, A per pixel, rows bytesPerRow() apart).
// The per-pixel loops cover the bitmap's size in points, never more than its own pixels, and
// touch only pixel bytes (row padding stays as it is). In-place operations change the bitmap
// for every handle that shares it.

// A zero-filled bitmap of the size truncated to whole pixels.
platform::Bitmap MakeBitmap(NSSize size);
// The image's first bitmap representation, or a null handle.
platform::Bitmap BitmapImageRepInImage(const platform::Image& image);
// A fresh copy of the image's pixels (a clear bitmap of its size when it has none).
platform::Bitmap BitmapFromImage(const platform::Image& image);
// A new image of the bitmap's size holding a copy of it.
platform::Image ImageFromBitmap(const platform::Bitmap& bitmap);

// (red, green, blue, 255) at (x, y); nothing outside the bitmap.
void SetBitmapPixelToColor(const platform::Bitmap& bitmap, int x, int y, unsigned char red, unsigned char green,
                           unsigned char blue);
// Every row one pixel to the left; the last column becomes (red, green, blue, 255).
void ScrollBitmapLeftOnePixel(const platform::Bitmap& bitmap, unsigned char red, unsigned char green,
                              unsigned char blue);
void ClearBitmapToColor(const platform::Bitmap& bitmap, unsigned char red, unsigned char green, unsigned char blue);
// Rows mirrored top to bottom.
void FlipBitmap(const platform::Bitmap& bitmap);
// Colour channels multiplied or divided by alpha (truncated; quotients above 255 store 255).
// Pixels of alpha 0 or 255 stay as they are.
void PremultiplyBitmap(const platform::Bitmap& bitmap);
void DemultiplyBitmap(const platform::Bitmap& bitmap);
// Pixels that are not opaque get their colour mixed with the colour's.
void SetBitmapClearColor(const platform::Bitmap& bitmap, const platform::Color& color);
// An alpha-weighted box blur of radius (negative counts as 0) into a new bitmap. With
// keepAlpha the transparency is kept; without, the result is the blur over opaque white.
platform::Bitmap BlurBitmap(const platform::Bitmap& bitmap, int radius, bool keepAlpha);
// The blur of the image's pixels, demultiplied around the blur when they are premultiplied.
platform::Image BlurImage(const platform::Image& image, int radius, bool keepAlpha);
// One pass of the shadow mask, over the extent both bitmaps share.
void ShadowBitmapHorizontal(const platform::Bitmap& source, const platform::Bitmap& destination, int radius,
                            float opacity);
void ShadowBitmapVertical(const platform::Bitmap& source, const platform::Bitmap& destination, int radius,
                          float opacity);
// The bitmap turned into black whose alpha is its box-blurred alpha, scaled by the opacity in
// each of the two passes.
void ShadowBitmap(const platform::Bitmap& bitmap, int radius, float opacity);
// Test routine: up to ten pixels of the first row become opaque red.
void TestManipulateBitmap(const platform::Bitmap& bitmap);
