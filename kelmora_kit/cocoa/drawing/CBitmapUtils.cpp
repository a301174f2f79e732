/*
 * Edits RGBA pixels in place and builds blurs and shadows from running sums. Both effects run a
 * horizontal pass into an intermediate bitmap and then a vertical pass out of it, and each pass
 * slides one window along a line, adding the pixel that enters and subtracting the one that
 * leaves. The source of a pass therefore has to keep its bytes until the pass ends. The blur
 * weights colours by alpha and expects them not to be multiplied by it already, which is why the
 * image version demultiplies first. Alpha conversion and blur passes may be split among threads,
 * each writing its own rows or columns.
 */
#include "kelmora_kit/cocoa/drawing/CBitmapUtils.h"

#include "kelmora_base/foundation/trunc_to_int.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

using platform::Bitmap;

namespace {

// The weight of a single pixel of alpha 1. A window below it counts as fully transparent, so the
// rounding residue that subtraction leaves in a sum is not used as a divisor.
constexpr float kMinimumWeight = 1.0f / 255.0f;

// Pixels an axis covers: those below the size in points, and never more than exist.
int extentOf(float points, int pixels)
{
    // Written as a negation so that NaN, like zero and negative sizes, covers no pixels.
    if (!(points > 0))
        return 0;
    // A partly covered pixel counts: 10.5 points cover 11 pixels if the bitmap has that many. The
    // minimum is taken in double, so a huge size is cut down before it is converted to int.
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

// Runs f(begin, end) over [0, count) split among a few threads for large work (lines are
// independent, so the result is the same however they are split); an exception in any part is
// passed on after all have ended.
template <typename Function> void forEachChunk(int count, long long workPerItem, Function f)
{
    // One part for every 262144 units of work: 1024 lines of 1024 pixels ask for 4 parts, and 512
    // by 512 stays on the calling thread. The hardware's thread count and 8 are the upper limits.
    constexpr long long kWorkPerThread = 1 << 18;
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const long long wanted = static_cast<long long>(count) * workPerItem / kWorkPerThread;
    const int parts = static_cast<int>(std::clamp<long long>(wanted, 1, std::min(hardware, 8u)));
    if (parts <= 1 || count < parts) {
        f(0, count);
        return;
    }
    std::vector<std::thread> threads;
    std::vector<std::exception_ptr> errors(static_cast<size_t>(parts));
    for (int i = 1; i < parts; ++i)
        threads.emplace_back([&, i] {
            // An exception that left a thread's function would end the process, so it is stored in
            // the slot of its part. No lock is needed, as each slot has one writer and is read
            // after the joins.
            try {
                f(static_cast<int>(static_cast<long long>(count) * i / parts),
                  static_cast<int>(static_cast<long long>(count) * (i + 1) / parts));
            } catch (...) {
                errors[static_cast<size_t>(i)] = std::current_exception();
            }
        });
    // The calling thread does part 0. Its exception is held back too, because destroying threads
    // that have not been joined would end the process. With 10 lines in 4 parts the bounds are 0,
    // 2, 5, 7 and 10, so the parts meet without gaps or overlaps.
    try {
        f(0, count / parts);
    } catch (...) {
        errors[0] = std::current_exception();
    }
    for (std::thread& thread : threads)
        thread.join();
    // When several parts failed, the error of the lowest-numbered one is passed on and the others
    // are dropped.
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

// Does not check x and y; the caller keeps them inside the bitmap. The row offset is computed in
// ptrdiff_t so that a large bitmap does not overflow int.
unsigned char* pixelAt(const Bitmap& bitmap, int x, int y)
{
    return bitmap.bitmapData() + static_cast<std::ptrdiff_t>(y) * bitmap.bytesPerRow() + 4 * x;
}

const unsigned char* constPixelAt(const Bitmap& bitmap, int x, int y)
{
    return bitmap.constBitmapData() + static_cast<std::ptrdiff_t>(y) * bitmap.bytesPerRow() + 4 * x;
}

// trunc(v) clamped to 0 ... 255; NaN gives 0.
inline unsigned char byteOf(float v)
{
    // The range is tested before the conversion, because converting a float that does not fit in
    // an int is undefined.
    if (v >= 255.0f)
        return 255;
    return v > 0.0f ? static_cast<unsigned char>(static_cast<int>(v)) : 0;
}

// A / 255 in single precision for every alpha byte A.
const std::array<float, 256>& alphaWeights()
{
    static const std::array<float, 256> weights = [] {
        std::array<float, 256> w{};
        for (int a = 0; a < 256; ++a)
            w[a] = static_cast<float>(a) / 255.0f;
        return w;
    }();
    return weights;
}

// Products and quotients of every colour byte and alpha byte, by the single-precision formulas;
// the rows of alpha 0 and 255 leave the byte as it is.
struct AlphaTables {
    // The first index is the alpha and the second the colour, so one row serves all three channels
    // of a pixel.
    std::array<std::array<unsigned char, 256>, 256> multiplied{};
    std::array<std::array<unsigned char, 256>, 256> divided{};

    AlphaTables()
    {
        for (int c = 0; c < 256; ++c) {
            multiplied[0][c] = divided[0][c] = static_cast<unsigned char>(c);
            multiplied[255][c] = divided[255][c] = static_cast<unsigned char>(c);
        }
        // For alpha 128 the factor is about 0.502: colour 200 multiplies to 100.4, stored as 100,
        // and divides to 398.4, stored as 255.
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

// Replaces the three colour bytes through the row chosen by the pixel's own alpha, which is itself
// left alone.
void applyAlphaTable(const Bitmap& bitmap, const std::array<std::array<unsigned char, 256>, 256>& table)
{
    const Extent e = extentOf(bitmap);
    unsigned char* const data = bitmap.bitmapData();
    const std::ptrdiff_t bytesPerRow = bitmap.bytesPerRow();
    forEachChunk(e.height, e.width, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            unsigned char* p = data + y * bytesPerRow;
            for (int x = 0; x < e.width; ++x, p += 4) {
                const auto& row = table[p[3]];
                p[0] = row[p[0]];
                p[1] = row[p[1]];
                p[2] = row[p[2]];
            }
        }
    });
}

// The running window of one line: calls enter(i), write(x), leave(i) in the platform's order, so
// output x sees the pixels x - r ... x + r clipped to the line.
template <typename Enter, typename Write, typename Leave>
void walkLine(int length, int radius, Enter enter, Write write, Leave leave)
{
    // A radius beyond the length would reach no further pixels, so clamping it changes no output
    // and bounds the lead-in. With length 5 and radius 1, step -1 only enters pixel 0. Step 0
    // enters 1 and writes output 0 from pixels 0 and 1, and step 1 enters 2, writes from 0 to 2
    // and then drops 0.
    const int r = std::clamp(radius, 0, length);
    for (int x = -r; x < length; ++x) {
        if (x + r < length)
            enter(x + r);
        // Writing between entering and leaving keeps pixel x itself in the window, so the count is
        // at least 1 whenever an output is written.
        if (x >= 0)
            write(x);
        if (x - r >= 0)
            leave(x - r);
    }
}

// The output pixel of the blur from a window's sums. A pixel of alpha 0 adds 0 to every sum
// (exactly what skipping it does) and still counts.
inline void writeBlurred(unsigned char* out, float weight, float red, float green, float blue, int count,
                         bool keepAlpha)
{
    // Colours are divided by the weight, not the count, so transparent neighbours do not darken
    // them. Take a window of one opaque red and one transparent pixel: weight is 1, m is 0.5 and
    // the mean red is 255. The output is (255, 0, 0, 127) with keepAlpha and (255, 127, 127, 255)
    // over white.
    if (weight >= kMinimumWeight) {
        const float m = weight / static_cast<float>(count);
        const float mean[3] = {red / weight, green / weight, blue / weight};
        if (keepAlpha) {
            out[0] = byteOf(mean[0]);
            out[1] = byteOf(mean[1]);
            out[2] = byteOf(mean[2]);
            out[3] = byteOf(m * 255.0f);
        } else {
            const float white = (1 - m) * 255.0f;
            out[0] = byteOf(mean[0] * m + white);
            out[1] = byteOf(mean[1] * m + white);
            out[2] = byteOf(mean[2] * m + white);
            out[3] = 255;
        }
    } else {
        // An empty window becomes transparent black, or opaque white when alpha is not kept;
        // either way all four bytes are equal.
        std::memset(out, keepAlpha ? 0 : 255, 4);
    }
}

// The sums of one window: weight and weighted colours.
struct BlurSums {
    float weight = 0;
    float red = 0;
    float green = 0;
    float blue = 0;

    void enter(const unsigned char* p, const std::array<float, 256>& weights)
    {
        const float w = weights[p[3]];
        weight += w;
        red += static_cast<float>(p[0]) * w;
        green += static_cast<float>(p[1]) * w;
        blue += static_cast<float>(p[2]) * w;
    }
    // Has to see the same bytes that enter() saw for this pixel, or the difference stays in the
    // sums for the rest of the line.
    void leave(const unsigned char* p, const std::array<float, 256>& weights)
    {
        const float w = weights[p[3]];
        weight -= w;
        red -= static_cast<float>(p[0]) * w;
        green -= static_cast<float>(p[1]) * w;
        blue -= static_cast<float>(p[2]) * w;
    }
};

void blurHorizontal(const Bitmap& source, const Bitmap& destination, int radius, bool keepAlpha, Extent e)
{
    // Fetched before the work is split, so the threads share a table that is already filled.
    const std::array<float, 256>& weights = alphaWeights();
    const unsigned char* const inData = source.constBitmapData();
    unsigned char* const outData = destination.bitmapData();
    const std::ptrdiff_t inRow = source.bytesPerRow();
    const std::ptrdiff_t outRow = destination.bytesPerRow();
    forEachChunk(e.height, e.width, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const unsigned char* in = inData + y * inRow;
            unsigned char* out = outData + y * outRow;
            BlurSums sums;
            int count = 0;
            walkLine(
                e.width, radius, [&](int i) { sums.enter(in + 4 * i, weights), ++count; },
                [&](int x) {
                    writeBlurred(out + 4 * x, sums.weight, sums.red, sums.green, sums.blue, count, keepAlpha);
                },
                [&](int i) { sums.leave(in + 4 * i, weights), --count; });
        }
    });
}

// Column by column in effect, but row-major in memory: every column keeps its own sums (in
// arrays of their own, so the loops over a row vectorise) and sees the same sequence of
// additions as a walk down that column.
void blurVertical(const Bitmap& source, const Bitmap& destination, int radius, bool keepAlpha, Extent e)
{
    const unsigned char* const inData = source.constBitmapData();
    unsigned char* const outData = destination.bitmapData();
    const std::ptrdiff_t inRow = source.bytesPerRow();
    const std::ptrdiff_t outRow = destination.bytesPerRow();
    // The parts are ranges of columns here, as the running sums depend on going down the rows in
    // order. Threads write to the same rows but to different pixels.
    forEachChunk(e.width, e.height, [&](int begin, int end) {
        const size_t n = static_cast<size_t>(end - begin);
        std::vector<float> weight(n), red(n), green(n), blue(n);
        // One count is enough for all columns, because their windows cover the same rows.
        int count = 0;
        // Adds a row to the column sums with sign 1 and takes it out again with sign -1.
        const auto step = [&](int row, float sign) {
            const unsigned char* in = inData + row * inRow + 4 * begin;
            for (size_t x = 0; x < n; ++x) {
                const unsigned char* p = in + 4 * x;
                const float w = static_cast<float>(p[3]) / 255.0f; // as alphaWeights() holds it
                weight[x] += sign * w;
                red[x] += sign * (static_cast<float>(p[0]) * w);
                green[x] += sign * (static_cast<float>(p[1]) * w);
                blue[x] += sign * (static_cast<float>(p[2]) * w);
            }
        };
        walkLine(
            e.height, radius, [&](int row) { step(row, 1.0f), ++count; },
            [&](int row) {
                unsigned char* out = outData + row * outRow + 4 * begin;
                for (size_t x = 0; x < n; ++x)
                    writeBlurred(out + 4 * x, weight[x], red[x], green[x], blue[x], count, keepAlpha);
            },
            [&](int row) { step(row, -1.0f), --count; });
    });
}

// The bitmaps can differ by a pixel even when made for one size: 10.5 points cover 11 pixels of a
// source, while MakeBitmap creates only 10.
Extent commonExtent(const Bitmap& a, const Bitmap& b)
{
    const Extent ea = extentOf(a);
    const Extent eb = extentOf(b);
    return {std::min(ea.width, eb.width), std::min(ea.height, eb.height)};
}

// The sum is in alpha bytes, not fractions, so the mean needs no factor of 255. One alpha of 255
// in a window of 3 has a mean of 85, and opacity 0.5 stores 42.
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

// The copy lets callers change the pixels in place without touching the image, which BlurImage
// relies on.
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
    // Checked against the pixel counts, not the size in points, as these bound the memory.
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
        // The ranges overlap, which memmove allows and memcpy does not. In a bitmap one pixel wide
        // nothing moves and the fill below replaces the pixel.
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
    // Mirrors within the truncated height in points, so pixel rows beyond it stay where they are.
    // With 5 rows, 0 swaps with 4 and 1 with 3, and the middle row keeps its place.
    const int h = std::clamp(kelmora::TruncToInt(bitmap.size().height), 0, bitmap.pixelsHigh());
    const size_t rowBytes = static_cast<size_t>(4 * bitmap.pixelsWide());
    for (int i = 0; i < h / 2; ++i)
        std::swap_ranges(pixelAt(bitmap, 0, i), pixelAt(bitmap, 0, i) + rowBytes, pixelAt(bitmap, 0, h - 1 - i));
}

void PremultiplyBitmap(const Bitmap& bitmap)
{
    applyAlphaTable(bitmap, alphaTables().multiplied);
}

// Does not bring back every original byte, because both directions truncate: colour 201 at alpha
// 128 is multiplied to 100 and divided back to 199.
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
            // For an opaque pixel the formula below would give back the same bytes.
            if (p[3] == 255)
                continue;
            const float a = static_cast<float>(p[3]) / 255.0f;
            for (int i = 0; i < 3; ++i)
                p[i] = byteOf(a * (static_cast<float>(p[i]) + (1 - a) * k[i]));
        }
    }
}

// Two one-dimensional passes give the box blur, and with running sums the cost per pixel hardly
// depends on the radius. Without keepAlpha the first pass already produces opaque pixels over
// white, so the second one takes plain means.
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
    // Remembered from the source, since it decides both the step before the blur and the one after
    // it.
    const bool premultiplied = source.isPremultiplied();
    if (premultiplied)
        DemultiplyBitmap(source);
    const Bitmap blurred = BlurBitmap(source, radius, keepAlpha);
    // Changes nothing when keepAlpha is false, as the blurred pixels are then opaque.
    if (premultiplied)
        PremultiplyBitmap(blurred);
    return ImageFromBitmap(blurred);
}

// Reads only the alpha bytes of the source. Source and destination must not share pixels, because
// alphas already passed are read again when they leave the window.
void ShadowBitmapHorizontal(const Bitmap& source, const Bitmap& destination, int radius, float opacity)
{
    const Extent e = commonExtent(source, destination);
    for (int y = 0; y < e.height; ++y) {
        const unsigned char* in = constPixelAt(source, 0, y);
        unsigned char* out = pixelAt(destination, 0, y);
        // Sums of whole bytes stay exact in a float up to 2^24, so no rounding residue builds up
        // along a line.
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
    // One sum per column lets the pass go through memory row by row while each column keeps its
    // own window.
    std::vector<float> sums(static_cast<size_t>(e.width));
    int count = 0;
    walkLine(
        e.height, radius,
        [&](int row) {
            const unsigned char* in = constPixelAt(source, 0, row);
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
            const unsigned char* in = constPixelAt(source, 0, row);
            for (int x = 0; x < e.width; ++x)
                sums[x] -= in[4 * x + 3];
            --count;
        });
}

void ShadowBitmap(const Bitmap& bitmap, int radius, float opacity)
{
    // The bitmap is the source of the first pass and the destination of the second, so the
    // intermediate holds all that is still needed when overwriting starts.
    const Bitmap pass = MakeBitmap(bitmap.size());
    ShadowBitmapHorizontal(bitmap, pass, radius, opacity);
    ShadowBitmapVertical(pass, bitmap, radius, opacity);
}

void TestManipulateBitmap(const Bitmap& bitmap)
{
    if (bitmap.pixelsHigh() < 1)
        return;
    // Narrower bitmaps get as many red pixels as they have columns.
    const int count = std::min(bitmap.pixelsWide(), 10);
    for (int x = 0; x < count; ++x)
        SetBitmapPixelToColor(bitmap, x, 0, 255, 0, 0);
}
