#include "kelmora_kit/cocoa/drawing/CBitmapUtils.h"

#include "kelmora_base/foundation/trunc_to_int.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

using platform::Bitmap;

namespace {

constexpr float kMinimumWeight = 1.0f / 255.0f;

// Pixels an axis covers: those below the size in points, and never more than exist.
int extentOf(float points, int pixels)
{
    if (!(points > 0))
        return 0;
    return static_cast<int>(std::min<double>(std::ceil(static_cast<double>(points)), pixels));
}

struct Extent {
    int width = 0;
    int height = 0;
};

Extent extentOf(const Bitmap& bitmap)
{
    if (bitmap.isNull())
        return {};
    return {extentOf(bitmap.size().width, bitmap.pixelsWide()), extentOf(bitmap.size().height, bitmap.pixelsHigh())};
}

unsigned char* pixelAt(const Bitmap& bitmap, int x, int y)
{
    return bitmap.bitmapData() + static_cast<std::ptrdiff_t>(y) * bitmap.bytesPerRow() + 4 * x;
}

unsigned char byteOf(float v)
{
    const std::int32_t t = kelmora::TruncToInt(v);
    return static_cast<unsigned char>(std::clamp(t, 0, 255));
}

// Products and quotients of every colour byte and alpha byte, by the single-precision formulas.
struct AlphaTables {
    std::array<std::array<unsigned char, 256>, 256> multiplied{};
    std::array<std::array<unsigned char, 256>, 256> divided{};

    AlphaTables()
    {
        for (int alpha = 1; alpha < 255; ++alpha) {
            const float a = static_cast<float>(alpha) / 255.0f;
            for (int c = 0; c < 256; ++c) {
                multiplied[alpha][c] = byteOf(static_cast<float>(c) * a);
                divided[alpha][c] = byteOf(static_cast<float>(c) / a);
            }
        }
    }
};

const AlphaTables& alphaTables()
{
    static const AlphaTables tables;
    return tables;
}

void applyAlphaTable(const Bitmap& bitmap, const std::array<std::array<unsigned char, 256>, 256>& table)
{
    const Extent e = extentOf(bitmap);
    for (int y = 0; y < e.height; ++y) {
        unsigned char* p = pixelAt(bitmap, 0, y);
        for (int x = 0; x < e.width; ++x, p += 4) {
            const unsigned char alpha = p[3];
            if (alpha == 0 || alpha == 255)
                continue;
            const auto& row = table[alpha];
            p[0] = row[p[0]];
            p[1] = row[p[1]];
            p[2] = row[p[2]];
        }
    }
}

// The running window of one line: calls enter(i), write(x), leave(i) in the platform's order, so
// output x sees the pixels x - r ... x + r clipped to the line.
template <typename Enter, typename Write, typename Leave>
void walkLine(int length, int radius, Enter enter, Write write, Leave leave)
{
    const int r = std::clamp(radius, 0, length);
    for (int x = -r; x < length; ++x) {
        if (x + r < length)
            enter(x + r);
        if (x >= 0)
            write(x);
        if (x - r >= 0)
            leave(x - r);
    }
}

// The blur's sums over one window, per line or, for the vertical pass, per column.
struct BlurSums {
    float weight = 0;
    float red = 0;
    float green = 0;
    float blue = 0;
    int count = 0;

    void add(const unsigned char* p, float sign)
    {
        count += sign > 0 ? 1 : -1;
        if (p[3] == 0)
            return;
        const float w = static_cast<float>(p[3]) / 255.0f;
        weight += sign * w;
        red += sign * (static_cast<float>(p[0]) * w);
        green += sign * (static_cast<float>(p[1]) * w);
        blue += sign * (static_cast<float>(p[2]) * w);
    }

    void write(unsigned char* out, bool keepAlpha) const
    {
        if (weight >= kMinimumWeight) {
            const float m = weight / static_cast<float>(count);
            const float mean[3] = {red / weight, green / weight, blue / weight};
            for (int i = 0; i < 3; ++i)
                out[i] = byteOf(keepAlpha ? mean[i] : mean[i] * m + (1 - m) * 255.0f);
            out[3] = keepAlpha ? byteOf(m * 255.0f) : 255;
        } else {
            const unsigned char v = keepAlpha ? 0 : 255;
            std::memset(out, v, 4);
        }
    }
};

void blurHorizontal(const Bitmap& source, const Bitmap& destination, int radius, bool keepAlpha, Extent e)
{
    for (int y = 0; y < e.height; ++y) {
        const unsigned char* in = pixelAt(source, 0, y);
        unsigned char* out = pixelAt(destination, 0, y);
        BlurSums sums;
        walkLine(
            e.width, radius, [&](int i) { sums.add(in + 4 * i, 1); },
            [&](int x) { sums.write(out + 4 * x, keepAlpha); }, [&](int i) { sums.add(in + 4 * i, -1); });
    }
}

// Column by column in effect, but row-major in memory: every column keeps its own sums and sees
// the same sequence of additions as a walk down that column.
void blurVertical(const Bitmap& source, const Bitmap& destination, int radius, bool keepAlpha, Extent e)
{
    std::vector<BlurSums> columns(static_cast<size_t>(e.width));
    walkLine(
        e.height, radius,
        [&](int row) {
            const unsigned char* in = pixelAt(source, 0, row);
            for (int x = 0; x < e.width; ++x)
                columns[x].add(in + 4 * x, 1);
        },
        [&](int row) {
            unsigned char* out = pixelAt(destination, 0, row);
            for (int x = 0; x < e.width; ++x)
                columns[x].write(out + 4 * x, keepAlpha);
        },
        [&](int row) {
            const unsigned char* in = pixelAt(source, 0, row);
            for (int x = 0; x < e.width; ++x)
                columns[x].add(in + 4 * x, -1);
        });
}

Extent commonExtent(const Bitmap& a, const Bitmap& b)
{
    const Extent ea = extentOf(a);
    const Extent eb = extentOf(b);
    return {std::min(ea.width, eb.width), std::min(ea.height, eb.height)};
}

void writeShadow(unsigned char* out, float sum, int count, float opacity)
{
    out[0] = out[1] = out[2] = 0;
    out[3] = sum >= kMinimumWeight ? byteOf(sum / static_cast<float>(count) * opacity) : 0;
}

} // namespace

Bitmap MakeBitmap(NSSize size)
{
    return Bitmap(std::max(kelmora::TruncToInt(size.width), 0), std::max(kelmora::TruncToInt(size.height), 0));
}

Bitmap BitmapImageRepInImage(const platform::Image& image)
{
    const auto& representations = image.representations();
    return representations.isEmpty() ? Bitmap() : representations.front();
}

Bitmap BitmapFromImage(const platform::Image& image)
{
    const Bitmap representation = BitmapImageRepInImage(image);
    return representation.isNull() ? MakeBitmap(image.size()) : representation.copy();
}

platform::Image ImageFromBitmap(const Bitmap& bitmap)
{
    return platform::Image::imageWithBitmap(bitmap.copy());
}

void SetBitmapPixelToColor(const Bitmap& bitmap, int x, int y, unsigned char red, unsigned char green,
                           unsigned char blue)
{
    if (x < 0 || y < 0 || x >= bitmap.pixelsWide() || y >= bitmap.pixelsHigh())
        return;
    unsigned char* p = pixelAt(bitmap, x, y);
    p[0] = red;
    p[1] = green;
    p[2] = blue;
    p[3] = 255;
}

void ScrollBitmapLeftOnePixel(const Bitmap& bitmap, unsigned char red, unsigned char green, unsigned char blue)
{
    const int w = bitmap.pixelsWide();
    const unsigned char word[4] = {red, green, blue, 255};
    for (int y = 0; y < bitmap.pixelsHigh() && w > 0; ++y) {
        unsigned char* row = pixelAt(bitmap, 0, y);
        std::memmove(row, row + 4, static_cast<size_t>(4 * (w - 1)));
        std::memcpy(row + 4 * (w - 1), word, 4);
    }
}

void ClearBitmapToColor(const Bitmap& bitmap, unsigned char red, unsigned char green, unsigned char blue)
{
    const unsigned char word[4] = {red, green, blue, 255};
    for (int y = 0; y < bitmap.pixelsHigh(); ++y) {
        unsigned char* row = pixelAt(bitmap, 0, y);
        for (int x = 0; x < bitmap.pixelsWide(); ++x)
            std::memcpy(row + 4 * x, word, 4);
    }
}

void FlipBitmap(const Bitmap& bitmap)
{
    if (bitmap.isNull())
        return;
    const int h = std::clamp(kelmora::TruncToInt(bitmap.size().height), 0, bitmap.pixelsHigh());
    const size_t rowBytes = static_cast<size_t>(4 * bitmap.pixelsWide());
    for (int i = 0; i < h / 2; ++i)
        std::swap_ranges(pixelAt(bitmap, 0, i), pixelAt(bitmap, 0, i) + rowBytes, pixelAt(bitmap, 0, h - 1 - i));
}

void PremultiplyBitmap(const Bitmap& bitmap)
{
    applyAlphaTable(bitmap, alphaTables().multiplied);
}

void DemultiplyBitmap(const Bitmap& bitmap)
{
    applyAlphaTable(bitmap, alphaTables().divided);
}

void SetBitmapClearColor(const Bitmap& bitmap, const platform::Color& color)
{
    const float k[3] = {color.red * 255.0f, color.green * 255.0f, color.blue * 255.0f};
    const Extent e = extentOf(bitmap);
    for (int y = 0; y < e.height; ++y) {
        unsigned char* p = pixelAt(bitmap, 0, y);
        for (int x = 0; x < e.width; ++x, p += 4) {
            if (p[3] == 255)
                continue;
            const float a = static_cast<float>(p[3]) / 255.0f;
            for (int i = 0; i < 3; ++i)
                p[i] = byteOf(a * (static_cast<float>(p[i]) + (1 - a) * k[i]));
        }
    }
}

Bitmap BlurBitmap(const Bitmap& bitmap, int radius, bool keepAlpha)
{
    Bitmap pass = MakeBitmap(bitmap.size());
    Bitmap result = MakeBitmap(bitmap.size());
    blurHorizontal(bitmap, pass, radius, keepAlpha, commonExtent(bitmap, pass));
    blurVertical(pass, result, radius, keepAlpha, commonExtent(pass, result));
    return result;
}

platform::Image BlurImage(const platform::Image& image, int radius, bool keepAlpha)
{
    const Bitmap source = BitmapFromImage(image);
    const bool premultiplied = source.isPremultiplied();
    if (premultiplied)
        DemultiplyBitmap(source);
    const Bitmap blurred = BlurBitmap(source, radius, keepAlpha);
    if (premultiplied)
        PremultiplyBitmap(blurred);
    return ImageFromBitmap(blurred);
}

void ShadowBitmapHorizontal(const Bitmap& source, const Bitmap& destination, int radius, float opacity)
{
    const Extent e = commonExtent(source, destination);
    for (int y = 0; y < e.height; ++y) {
        const unsigned char* in = pixelAt(source, 0, y);
        unsigned char* out = pixelAt(destination, 0, y);
        float sum = 0;
        int count = 0;
        walkLine(
            e.width, radius, [&](int i) { sum += in[4 * i + 3], ++count; },
            [&](int x) { writeShadow(out + 4 * x, sum, count, opacity); },
            [&](int i) { sum -= in[4 * i + 3], --count; });
    }
}

void ShadowBitmapVertical(const Bitmap& source, const Bitmap& destination, int radius, float opacity)
{
    const Extent e = commonExtent(source, destination);
    std::vector<float> sums(static_cast<size_t>(e.width));
    int count = 0;
    walkLine(
        e.height, radius,
        [&](int row) {
            const unsigned char* in = pixelAt(source, 0, row);
            for (int x = 0; x < e.width; ++x)
                sums[x] += in[4 * x + 3];
            ++count;
        },
        [&](int row) {
            unsigned char* out = pixelAt(destination, 0, row);
            for (int x = 0; x < e.width; ++x)
                writeShadow(out + 4 * x, sums[x], count, opacity);
        },
        [&](int row) {
            const unsigned char* in = pixelAt(source, 0, row);
            for (int x = 0; x < e.width; ++x)
                sums[x] -= in[4 * x + 3];
            --count;
        });
}

void ShadowBitmap(const Bitmap& bitmap, int radius, float opacity)
{
    const Bitmap pass = MakeBitmap(bitmap.size());
    ShadowBitmapHorizontal(bitmap, pass, radius, opacity);
    ShadowBitmapVertical(pass, bitmap, radius, opacity);
}

void TestManipulateBitmap(const Bitmap& bitmap)
{
    if (bitmap.pixelsHigh() < 1)
        return;
    const int count = std::min(bitmap.pixelsWide(), 10);
    for (int x = 0; x < count; ++x)
        SetBitmapPixelToColor(bitmap, x, 0, 255, 0, 0);
}
