/*
 * Runs the registered benchmarks with the engine log's console echo off.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"

int main(int argc, char** argv)
{
    engine::Log::SetConsoleEcho(false);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so a leftover one exits with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
