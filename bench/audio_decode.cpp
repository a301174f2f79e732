// Decoding one Ogg Vorbis file (60 s of stereo at 44.1 kHz by default): whole into one buffer,
// and refill by refill as a stream does. Counters: audio seconds decoded per second, and for the
// stream the slowest single refill, which must stay well under the 0.37 s one buffer plays.
//   bench_audio_decode [--file=PATH] [benchmark options]   (without --file a file is generated)
//   bench_audio_decode --write-file=PATH                    (writes the generated file and ends)
#include "kelmora_base/devices/audio/buffer.h"
#include "kelmora_base/devices/audio/context.h"
#include "kelmora_base/devices/audio/stream.h"
#include "tests/support/VorbisFixture.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace kelmora;

std::string gPath;
double gSeconds = 0;
std::unique_ptr<audio::context> gContext;

void BM_WholeFileBuffer(benchmark::State& state)
{
    for (auto _ : state) {
        audio::buffer b(*gContext, gPath);
        benchmark::DoNotOptimize(b.size());
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(gSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WholeFileBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StreamRefills(benchmark::State& state)
{
    double worst = 0;
    long refills = 0;
    for (auto _ : state) {
        audio::stream s(*gContext);
        s.queue_file(gPath);
        audio::buffer b(*gContext);
        while (s.state() != AL_STOPPED) {
            const auto start = std::chrono::steady_clock::now();
            s.read(b);
            worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ++refills;
        }
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(gSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["worst_refill_s"] = worst;
    state.counters["refill_budget_s"] = 65536.0 / (44100 * 2 * 2);
    state.counters["refills"] = static_cast<double>(refills);
}
BENCHMARK(BM_StreamRefills)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sixty seconds of stereo noise: a high bit rate, the decoder's hard case.
void make_file(const std::string& path)
{
    const testing::vorbis_fixture f{2, 44100, 60L * 44100, testing::waveform::noise};
    testing::write_file(path, testing::encode_vorbis(f));
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    bool own_file = true;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-file=", 13) == 0) {
            make_file(argv[i] + 13);
            return 0;
        }
        if (std::strncmp(argv[i], "--file=", 7) == 0) {
            gPath = argv[i] + 7;
            own_file = false;
        } else {
            arguments.push_back(argv[i]);
        }
    }
    if (own_file) {
        gPath = (std::filesystem::temp_directory_path() / "kelmora-bench-60s.ogg").string();
        make_file(gPath);
    }
    const testing::reference_decode reference = testing::decode_vorbis_file(gPath);
    gSeconds = static_cast<double>(reference.pcm.size()) / (2.0 * reference.channels * reference.rate);
    gContext = std::make_unique<audio::context>();
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gContext.reset();
    if (own_file)
        std::filesystem::remove(gPath);
    return 0;
}
