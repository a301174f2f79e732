// The bitmap blur per megapixel at growing radii beside Qt's blur effect, and premultiplying and
// demultiplying a 2048 x 2048 image of every alpha beside Qt's format conversion.
#include "kelmora_kit/cocoa/drawing/CBitmapUtils.h"

#include <QApplication>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>

namespace {

// At 1000 x 1000 pixels the time of one iteration reads directly as the time per megapixel.
constexpr int kBlurSide = 1000; // one megapixel
constexpr int kConvertSide = 2048;

// Noise in every channel, half the pixels opaque and the rest of random alpha.
QImage noiseImage(int side, QImage::Format format)
{
    QImage image(side, side, format);
    std::mt19937 random(1234);
    for (int y = 0; y < side; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < side; ++x) {
            const unsigned bits = random();
            // The lowest bit decides between opaque and random alpha, and the top byte gives that
            // alpha. With bits 0x80402010 the low bit is 0, so alpha is 0x80 = 128 and the colours
            // 16, 32 and 64 become 8, 16 and 32.
            const uchar alpha = (bits & 1) ? 255 : static_cast<uchar>(bits >> 24);
            // Scaling by alpha keeps each colour at or below it, as a premultiplied format
            // requires.
            for (int i = 0; i < 3; ++i)
                row[4 * x + i] = static_cast<uchar>(((bits >> (8 * i)) & 0xFF) * alpha / 255);
            row[4 * x + 3] = alpha;
        }
    }
    return image;
}

// Every alpha in turn along each row, colours below their alpha.
QImage everyAlphaImage(QImage::Format format)
{
    QImage image(kConvertSide, kConvertSide, format);
    for (int y = 0; y < kConvertSide; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kConvertSide; ++x) {
            // The cast wraps at 256, so a row of 2048 pixels holds every alpha eight times and
            // each row starts one further on. At x = 200, y = 100 the sum 300 wraps to 44, with
            // colours 44, 22 and 14.
            const uchar alpha = static_cast<uchar>(x + y);
            row[4 * x] = alpha;
            row[4 * x + 1] = static_cast<uchar>(alpha / 2);
            row[4 * x + 2] = static_cast<uchar>(alpha / 3);
            row[4 * x + 3] = alpha;
        }
    }
    return image;
}

void BM_BlurBitmap(benchmark::State& state)
{
    const platform::Bitmap bitmap(noiseImage(kBlurSide, QImage::Format_RGBA8888_Premultiplied));
    const int radius = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BlurBitmap(bitmap, radius, true));
}
// The radii grow fourfold and match those of BM_QtBlurEffect, so the results pair up.
BENCHMARK(BM_BlurBitmap)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_QtBlurEffect(benchmark::State& state)
{
    QGraphicsScene scene(0, 0, kBlurSide, kBlurSide);
    auto* item = scene.addPixmap(QPixmap::fromImage(noiseImage(kBlurSide, QImage::Format_RGBA8888_Premultiplied)));
    auto* effect = new QGraphicsBlurEffect;
    effect->setBlurRadius(static_cast<qreal>(state.range(0)));
    // The item takes ownership of the effect and the scene owns the item, so both go with the
    // scene.
    item->setGraphicsEffect(effect);
    QImage target(kBlurSide, kBlurSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Rendering blends over what is there; without the clearing, translucent pixels would
        // build up from one iteration to the next.
        target.fill(Qt::transparent);
        QPainter painter(&target);
        scene.render(&painter);
        painter.end();
        // The effect caches its result; a moved item makes it blur again.
        item->setOffset(item->offset().x() == 0 ? 0.001 : 0, 0);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_QtBlurEffect)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_PremultiplyBitmap(benchmark::State& state)
{
    const QImage source = everyAlphaImage(QImage::Format_RGBA8888);
    // The deep copy gives the bitmap pixels of its own, not shared with source.
    const platform::Bitmap bitmap(source.copy());
    for (auto _ : state) {
        PremultiplyBitmap(bitmap);
        benchmark::DoNotOptimize(bitmap.bitmapData());
    }
}
BENCHMARK(BM_PremultiplyBitmap)->Unit(benchmark::kMillisecond);

void BM_DemultiplyBitmap(benchmark::State& state)
{
    const platform::Bitmap bitmap(everyAlphaImage(QImage::Format_RGBA8888_Premultiplied));
    for (auto _ : state) {
        DemultiplyBitmap(bitmap);
        benchmark::DoNotOptimize(bitmap.bitmapData());
    }
}
BENCHMARK(BM_DemultiplyBitmap)->Unit(benchmark::kMillisecond);

// The source is const, so every iteration converts the same straight pixels into a new image,
// whose allocation is part of the time.
void BM_QtConvertToPremultiplied(benchmark::State& state)
{
    const QImage source = everyAlphaImage(QImage::Format_RGBA8888);
    for (auto _ : state)
        benchmark::DoNotOptimize(source.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
}
BENCHMARK(BM_QtConvertToPremultiplied)->Unit(benchmark::kMillisecond);

void BM_QtConvertToStraight(benchmark::State& state)
{
    // The same pixels that BM_DemultiplyBitmap starts from.
    const QImage source = everyAlphaImage(QImage::Format_RGBA8888_Premultiplied);
    for (auto _ : state)
        benchmark::DoNotOptimize(source.convertToFormat(QImage::Format_RGBA8888));
}
BENCHMARK(BM_QtConvertToStraight)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The platform plugin is chosen here, so the variable must be set before. Its last argument 0
    // lets a value already in the environment win. The pixmap and scene of BM_QtBlurEffect need
    // the application object to exist.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
