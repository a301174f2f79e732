// Reads a whole file with kelmora::file_t::read_file, by default a 256 MiB file of its own in the
// temporary folder; --file=PATH reads that file instead (bench/compare_read_file.sh passes one).
#include "kelmora_base/devices/file.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kDefaultSize = 256u << 20;
std::string gPath;

void BM_ReadFile(benchmark::State& state)
{
    // Declared outside the loop because its final size is needed for the byte count.
    std::string contents;
    for (auto _ : state) {
        kelmora::file_t::read_file(gPath, contents);
        benchmark::DoNotOptimize(contents.data());
        benchmark::ClobberMemory();
    }
    // Multiplies the last size read by the iterations, so the throughput holds only while the file
    // keeps its size during the run.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(contents.size()));
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string make_file()
{
    std::string templ = (std::filesystem::temp_directory_path() / "kelmora-read-file-XXXXXX").string();
    // mkstemp replaces the six X characters in place and creates the file, so templ holds the real
    // path afterwards.
    const int fd = ::mkstemp(templ.data());
    if (fd < 0) {
        std::perror("mkstemp");
        std::exit(1);
    }
    std::FILE* out = ::fdopen(fd, "wb");
    // The byte pattern repeats every 256 bytes, and 256 blocks of 1 MiB make up the default size
    // exactly.
    std::vector<char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 131);
    for (size_t written = 0; written < kDefaultSize; written += block.size())
        std::fwrite(block.data(), 1, block.size(), out);
    // Closes the descriptor too, since fdopen handed it to the stream.
    std::fclose(out);
    return templ;
}

} // namespace

int main(int argc, char** argv)
{
    bool own_file = true;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        // Takes --file= out of the list before Google Benchmark parses it; the other arguments,
        // argv[0] included, keep their order. If it is repeated, the last path wins.
        if (std::strncmp(argv[i], "--file=", 7) == 0) {
            gPath = argv[i] + 7;
            own_file = false;
        } else {
            arguments.push_back(argv[i]);
        }
    }
    if (own_file)
        gPath = make_file();
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A file named by the user is left in place.
    if (own_file)
        std::filesystem::remove(gPath);
    return 0;
}
