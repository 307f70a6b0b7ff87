// The end of a benchmark program's main: the library reads its own flags (an unknown one is an
// error, status 2) and runs what was registered.
#pragma once

#include <benchmark/benchmark.h>

namespace kestova::perf {

inline int run_benchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace kestova::perf
