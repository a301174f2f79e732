/*
 * Makes new images by computing pixels or by drawing, and paints a text-field bezel. Tinting and
 * multiplying pass a function to mapPixels, which feeds it channels and stores what it returns.
 * The shadow, dissolve and outline effects draw through an ImageFocus, whose scope decides which
 * image receives the drawing. Colour and line width belong to the current context, so they are set
 * after the focus is taken.
 */
#include "kelmora_kit/cocoa/drawing/CImageEffects.h"

#include "kelmora_kit/cocoa/drawing/CBitmapUtils.h"
#include "kelmora_kit/cocoa/drawing/CDrawingUtils.h"
#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "platform/geometry/QtGeometry.h"
#include "platform/graphics/CompositingOperation.h"
#include "platform/graphics/ContextDrawing.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Hsb.h"
#include "platform/graphics/ImageFocus.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <array>

using platform::Bitmap;
using platform::Image;

namespace {

using Channels = std::array<double, 4>; // red, green, blue, alpha in 0 ... 1

// Adding 0.5 rounds to nearest, and the clamp comes before the cast because casting an
// out-of-range double is undefined. 0.5 gives 128; 1.0 gives 255.5, clamped to 255.
unsigned char storedByte(double v)
{
    return static_cast<unsigned char>(std::clamp(v * 255.0 + 0.5, 0.0, 255.0));
}

// The common frame of the per-pixel effects: each pixel of the image's size (within the source
// bitmap's own pixels) read as channels and written by the function into a new bitmap.
template <typename Function> Image mapPixels(const Image& image, Function function)
{
    // A bitmap the image already holds is read in its own alpha format; one is made from the image
    // only when there is none.
    Bitmap source = BitmapImageRepInImage(image);
    if (source.isNull())
        source = BitmapFromImage(image);
    const NSSize size = image.size();
    const Bitmap destination = MakeBitmap(size);
    // The smaller extents bound the loops, so neither buffer is passed; destination pixels beyond
    // the source stay as MakeBitmap left them.
    const int width = std::min({destination.pixelsWide(), source.pixelsWide()});
    const int height = std::min({destination.pixelsHigh(), source.pixelsHigh()});
    const bool premultiplied = source.isPremultiplied();
    for (int y = 0; y < height; ++y) {
        // Rows are found through bytesPerRow, which may include padding and may differ between the
        // two bitmaps. The offset is widened first so that it can't overflow int.
        const unsigned char* in = source.bitmapData() + static_cast<std::ptrdiff_t>(y) * source.bytesPerRow();
        unsigned char* out = destination.bitmapData() + static_cast<std::ptrdiff_t>(y) * destination.bytesPerRow();
        for (int x = 0; x < width; ++x, in += 4, out += 4) {
            // Channels are passed as stored, not unpremultiplied; the flag tells the function
            // which kind it has.
            const Channels result =
                function(Channels{in[0] / 255.0, in[1] / 255.0, in[2] / 255.0, in[3] / 255.0}, premultiplied);
            for (int i = 0; i < 4; ++i)
                out[i] = storedByte(result[i]);
        }
    }
    // The bytes written are not premultiplied, so only the format label is changed. A converting
    // call would alter the values.
    if (!premultiplied)
        destination.image().reinterpretAsFormat(source.image().format());
    Image result(size);
    result.setFlipped(image.isFlipped());
    result.addRepresentation(destination);
    return result;
}

} // namespace

Image TintedImage(const Image& image, const platform::Color& tint)
{
    const platform::Hsb t = platform::hsbFromRgb({tint.red, tint.green, tint.blue});
    // The premultiplied flag can be ignored: scaling red, green and blue by alpha leaves hue and
    // saturation alone, and the new brightness is proportional to the old, so premultiplied pixels
    // stay premultiplied.
    return mapPixels(image, [t](const Channels& c, bool) {
        const platform::Hsb p = platform::hsbFromRgb({c[0], c[1], c[2]});
        // With tint brightness 0.5, a pixel of brightness 1 gets 0.5 at saturation 1, 0.75 at
        // saturation 0.5 and stays at 1 at saturation 0.
        const platform::Rgb rgb = platform::rgbFromHsb(
            {t.hue, p.saturation * t.saturation, p.brightness * (1 - p.saturation * (1 - t.brightness))});
        return Channels{rgb.red, rgb.green, rgb.blue, c[3]};
    });
}

Image MultipliedImage(const Image& image, const platform::Color& color)
{
    const Channels m{color.red, color.green, color.blue, color.alpha};
    return mapPixels(image, [m](const Channels& c, bool premultiplied) {
        // Opaque white times white at alpha 0.5 gives 0.5 in all four premultiplied channels.
        // Without this factor the colours would stay at 1 above an alpha of 0.5.
        const double colourScale = premultiplied ? m[3] : 1.0;
        return Channels{c[0] * m[0] * colourScale, c[1] * m[1] * colourScale, c[2] * m[2] * colourScale, c[3] * m[3]};
    });
}

Image ShadowImage(const Image& image, int radius, int dx, int dy, float opacity)
{
    Image base = image;
    if (dx != 0 || dy != 0) {
        // The offset copy has the source's size, so whatever moves past an edge is cut off and
        // casts no shadow. The block ends the focus before base is read below.
        base = Image(image.size(), image.devicePixelRatio());
        platform::ImageFocus focus(base);
        image.compositeToPoint(NSMakePoint(dx, dy), NSCompositeCopy);
    }
    const Bitmap shadow = BitmapFromImage(base);
    // Works on the bitmap in place, so the result image is made from it afterwards.
    ShadowBitmap(shadow, radius, opacity);
    Image result = ImageFromBitmap(shadow);
    {
        // The unmoved original goes on top, leaving the shadow visible where the original is not
        // opaque.
        platform::ImageFocus focus(result);
        image.compositeToPoint(NSZeroPoint, NSCompositeSourceOver);
    }
    return result;
}

Image DissolveImage(const Image& image, float fraction)
{
    // Taking over the pixel ratio as well as the size keeps the resolution of a high-density
    // source.
    Image result(image.size(), image.devicePixelRatio());
    platform::ImageFocus focus(result);
    image.dissolveToPoint(NSZeroPoint, fraction);
    return result;
}

Image& OutlineImage(Image& image, const platform::Color& color, float width)
{
    // The focus comes first, because the colour and the stroke go to whichever context is current.
    // The returned reference is the argument itself.
    platform::ImageFocus focus(image);
    platform::setCurrentColor(color);
    const float saved = platform::GraphicsContext::defaultLineWidth();
    platform::GraphicsContext::setDefaultLineWidth(width);
    StrokeInsideRect(NSMakeRect(0, 0, image.size().width, image.size().height));
    platform::GraphicsContext::setDefaultLineWidth(saved);
    return image;
}

Image ImageFromView(QWidget* view)
{
    if (!view)
        return Image();
    const QRect bounds = view->rect();
    // Sized in points, while the grabbed pixels may be denser on a high-density screen. If the
    // grab gives nothing, the image keeps this size but has no representation.
    Image image(NSMakeSize(bounds.width(), bounds.height()));
    const QImage pixels = view->grab(bounds).toImage();
    if (!pixels.isNull())
        image.addRepresentation(Bitmap(pixels));
    return image;
}

void DrawInputFieldBezel(NSRect rect)
{
    QPainter* painter = platform::GraphicsContext::currentPainter();
    if (!painter)
        return;
    // Puts back the composition mode changed below when the function returns.
    platform::GraphicsStateGuard state;
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->fillRect(platform::toQRectF(rect), Qt::white);

    // The edge strips are one unit thick; the table below shifts copies of them inward to make the
    // fading rows and columns.
    const NSRect top = SetRectMinY(rect, NSMaxY(rect) - 1);
    const NSRect left = SetRectMaxX(rect, NSMinX(rect) + 1);
    const NSRect right = SetRectMinX(rect, NSMaxX(rect) - 1);
    const NSRect bottom = SetRectMaxY(rect, NSMinY(rect) + 1);
    struct Strip {
        NSRect rect;
        float alpha;
    };
    // Black at these alphas darkens the white fill: 0.5137 leaves about 0.486 of white. Strips
    // overlap at the corners and blend there twice, so a top corner ends at 0.4863 * 0.7647, about
    // 0.37.
    const Strip strips[] = {
        {top, 0.5137f},
        {NSOffsetRect(top, 0, -1), 0.2353f},
        {NSOffsetRect(top, 0, -2), 0.0588f},
        {left, 0.2353f},
        {NSOffsetRect(left, 1, 0), 0.0588f},
        {right, 0.2353f},
        {NSOffsetRect(right, -1, 0), 0.0588f},
        {bottom, 0.1333f},
    };
    // The strips are laid out with y up; in a y-down context they are mirrored within the rect,
    // so the dark line stays at the top of the screen.
    const bool flipped = platform::GraphicsContext::isFlipped();
    for (const Strip& strip : strips) {
        const NSRect r = flipped ? FlipRectRelativeToRect(strip.rect, rect) : strip.rect;
        painter->fillRect(platform::toQRectF(r), QColor::fromRgbF(0, 0, 0, strip.alpha));
    }
}

Image GenerateTestImage()
{
    Image image(NSMakeSize(100, 100));
    platform::ImageFocus focus(image);
    platform::setCurrentColor(platform::Color::yellowColor());
    QPainterPath oval;
    oval.addEllipse(QRectF(25, 25, 50, 50));
    platform::fillPath(oval);
    return image;
}

void DrawTest()
{
    platform::setCurrentColor(platform::Color::redColor().colorWithAlphaComponent(0.5f));
    platform::fillRect(NSMakeRect(0, 0, 400, 100));
    const Image test = GenerateTestImage();
    test.compositeToPoint(NSMakePoint(0, 0), NSCompositeSourceOver);
    const Bitmap bitmap = BitmapFromImage(test);
    // This step and PremultiplyBitmap work in place and belong together around the blur. Without
    // the second, the drawing below would take unscaled colours as premultiplied ones.
    DemultiplyBitmap(bitmap);
    const Bitmap blurred = BlurBitmap(bitmap, 12, true);
    PremultiplyBitmap(blurred);
    // The same bitmap is drawn at x = 100 and x = 200, through the two ways of making an image
    // from it.
    Image::imageWithBitmap(blurred).compositeToPoint(NSMakePoint(100, 0), NSCompositeSourceOver);
    ImageFromBitmap(blurred).compositeToPoint(NSMakePoint(200, 0), NSCompositeSourceOver);
    // Changes blurred itself, so it has to come after the two drawings that show the blur alone.
    SetBitmapClearColor(blurred, platform::Color::redColor().colorWithAlphaComponent(0.5f));
    ImageFromBitmap(blurred).compositeToPoint(NSMakePoint(300, 0), NSCompositeSourceOver);
}
