// base64_encode and base64_decode over 64 MiB of random bytes. Both report the throughput of
// the binary data (64 MiB per iteration), so the two directions compare with each other. The
// whole forms make one 64 MiB (or 85 MiB) result per call, whose fresh pages cost about as
// much as the coding; the streamed forms code the same data in pieces of 48 KiB of bytes (64 KiB
// of text), the way a stream tool does, and give the same text.
//   bench_base64_codec --dump=PATH   writes the bytes to PATH and their Base64 text to
//                                    PATH.b64, then exits (bench/compare_base64.sh)
#include "bench/support/BenchmarkMain.h"
#include "kelmora_base/foundation/base64.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr std::size_t kBytes = std::size_t{64} << 20;

const std::string& randomBytes()
{
    static const std::string* const bytes = [] {
        auto* data = new std::string(kBytes, '\0');
        std::mt19937_64 random(64);
        for (std::size_t i = 0; i < kBytes; i += 8) {
            const std::uint64_t word = random();
            std::memcpy(data->data() + i, &word, 8);
        }
        return data;
    }();
    return *bytes;
}

const std::string& encodedText()
{
    static const std::string* const text = new std::string(kelmora::base64_encode(randomBytes()));
    return *text;
}

void BM_Encode(benchmark::State& state)
{
    const std::string& bytes = randomBytes();
    for (auto _ : state) {
        const std::string text = kelmora::base64_encode(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state)
{
    const std::string& text = encodedText();
    for (auto _ : state) {
        const std::string bytes = kelmora::base64_decode(text);
        if (bytes.size() != kBytes) {
            state.SkipWithError("decoded size differs");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

// Pieces that code on their own: a multiple of three bytes, of four characters.
constexpr std::size_t kBytePiece = 48 * 1024;
constexpr std::size_t kTextPiece = kBytePiece / 3 * 4;

void BM_EncodeStreamed(benchmark::State& state)
{
    const std::string& bytes = randomBytes();
    std::string piece;
    std::size_t written = 0;
    for (auto _ : state) {
        written = 0;
        for (std::size_t i = 0; i < bytes.size(); i += kBytePiece) {
            piece.assign(bytes, i, kBytePiece);
            const std::string text = kelmora::base64_encode(piece);
            written += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    if (written != encodedText().size())
        state.SkipWithError("encoded size differs");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_EncodeStreamed)->Unit(benchmark::kMillisecond);

void BM_DecodeStreamed(benchmark::State& state)
{
    const std::string& text = encodedText();
    std::string piece;
    std::size_t written = 0;
    for (auto _ : state) {
        written = 0;
        for (std::size_t i = 0; i < text.size(); i += kTextPiece) {
            piece.assign(text, i, kTextPiece);
            const std::string bytes = kelmora::base64_decode(piece);
            written += bytes.size();
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    if (written != kBytes)
        state.SkipWithError("decoded size differs");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_DecodeStreamed)->Unit(benchmark::kMillisecond);

bool write(const std::string& path, const std::string& data)
{
    std::ofstream out(path, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return bool(out);
}

int dump(const std::string& path)
{
    if (!write(path, randomBytes()) || !write(path + ".b64", encodedText())) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* path = kelmora::bench::dumpPath(argc, argv))
        return dump(path);
    return kelmora::bench::runBenchmarks(argc, argv);
}
