#pragma once

#include <benchmark/benchmark.h>
#include <cstring>

namespace kelmora::bench {

// The PATH of the first --dump=PATH argument, or null when there is none.
inline const char* dumpPath(int argc, char** argv)
{
    constexpr const char kDump[] = "--dump=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kDump, sizeof kDump - 1) == 0)
            return argv[i] + sizeof kDump - 1;
    }
    return nullptr;
}

// Runs the benchmarks the arguments select, `beforeRun` first once the arguments are known to be
// good; 1 for an argument Google Benchmark does not know, 0 otherwise. The arguments it takes
// are removed from argc and argv, which a QApplication made on them sees too.
template <typename BeforeRun> int runBenchmarks(int& argc, char** argv, BeforeRun beforeRun)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    beforeRun();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline int runBenchmarks(int& argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {});
}

} // namespace kelmora::bench
