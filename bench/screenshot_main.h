#pragma once

#include <benchmark/benchmark.h>

#include <cstring>

// The main of a drawing benchmark: `--screenshot=FILE` draws one frame to FILE and stops, so
// the picture a figure was measured on can be looked at; anything else runs the benchmarks.
inline int screenshotOrBenchmarks(int argc, char** argv, int (*screenshot)(const char* path)) {
    const char* prefix = "--screenshot=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return screenshot(argv[i] + std::strlen(prefix));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
