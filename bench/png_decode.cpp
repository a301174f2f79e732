// Decodes 2048 x 2048 RGB and RGBA PNGs with kelmora::gl::decode_png_file against libpng's own
// simplified reader (png_image_finish_read), and times the whole make_png_texture (decode,
// upload, mipmaps) beside them on the headless OpenGL context. The images are written at start.
#include "kelmora_base/devices/gl/png_decoder.h"
#include "kelmora_base/devices/gl/png_texture.h"
#include "tests/support/HeadlessGlContext.h"

#include <png.h>

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kSide = 2048;
// The benchmark argument, 0 or 1, is the index here, and main fills both entries before a
// benchmark runs.
std::string gPaths[2]; // RGB, RGBA

// Smooth gradients with a little noise: compresses like a photograph or a rendered texture.
std::string write_image(int channels)
{
    // The channel count keeps the two images apart, and the process id keeps runs at the same time
    // from overwriting each other's files.
    const std::string path =
        (std::filesystem::temp_directory_path()
         / ("kelmora-png-decode-" + std::to_string(channels) + "-" + std::to_string(::getpid()) + ".png"))
            .string();
    std::vector<std::uint8_t> pixels(std::size_t(kSide) * kSide * channels);
    std::uint32_t noise = 12345;
    for (std::uint32_t y = 0; y < kSide; ++y) {
        for (std::uint32_t x = 0; x < kSide; ++x) {
            // The fixed seed and unsigned wraparound give the same noise sequence on each run, so
            // the images compress alike from run to run.
            noise = noise * 1664525u + 1013904223u;
            // The top three bits give 0 to 7, so n lies between -4 and 3.
            const int n = int(noise >> 29) - 4;
            std::uint8_t* p = &pixels[(std::size_t(y) * kSide + x) * channels];
            // The mask wraps sums outside a byte: at x = 0 with n = -4 the result is 252.
            p[0] = std::uint8_t((x / 8 + n) & 255);
            p[1] = std::uint8_t((y / 8 + n) & 255);
            p[2] = std::uint8_t(((x + y) / 16 + n) & 255);
            if (channels == 4) {
                // x ^ y is at most 2047, and 2047 / 16 is 127, so alpha stays between 128 and 255.
                p[3] = std::uint8_t(255 - (x ^ y) / 16);
            }
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kSide;
    image.height = kSide;
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows are tightly packed, top row first.
    if (png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), image.message);
        std::exit(1);
    }
    return path;
}

void BM_DecodeOurs(benchmark::State& state)
{
    const std::string& path = gPaths[state.range(0)];
    for (auto _ : state) {
        const auto image = kelmora::gl::decode_png_file(path, 16384);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

void BM_DecodeLibpng(benchmark::State& state)
{
    const std::string& path = gPaths[state.range(0)];
    for (auto _ : state) {
        // The control structure starts afresh in each iteration because finishing a read releases
        // libpng's state for it.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
            state.SkipWithError(image.message);
            break;
        }
        // The output format is set after the header is read, which fills in the file's own format,
        // and before PNG_IMAGE_SIZE, which depends on it: 2048 x 2048 RGBA needs 16,777,216 bytes.
        image.format = state.range(0) == 1 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
        // A negative stride stores the rows bottom-up, as ours does.
        png_image_finish_read(&image, nullptr, pixels.data(), -int(PNG_IMAGE_ROW_STRIDE(image)), nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void BM_MakePngTexture(benchmark::State& state)
{
    std::string reason;
    if (!platform::testing::makeHeadlessGlContextCurrent(reason)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    const std::string& path = gPaths[state.range(0)];
    for (auto _ : state) {
        GLuint texture = kelmora::gl::make_png_texture(path);
        // Waits until OpenAL's graphics counterpart, OpenGL, has finished the queued work, so that
        // upload and mipmaps fall inside the measured time.
        glFinish();
        glDeleteTextures(1, &texture);
    }
}

void image_kinds(benchmark::internal::Benchmark* b)
{
    // Wall-clock time also counts waiting and work on other threads, which the CPU time of the
    // calling thread would miss.
    b->ArgName("rgba")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_DecodeOurs)->Apply(image_kinds);
BENCHMARK(BM_DecodeLibpng)->Apply(image_kinds);
BENCHMARK(BM_MakePngTexture)->Apply(image_kinds);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("EGL_PLATFORM", "surfaceless", 1);
    gPaths[0] = write_image(3);
    gPaths[1] = write_image(4);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(gPaths[0]);
    std::filesystem::remove(gPaths[1]);
    return 0;
}
