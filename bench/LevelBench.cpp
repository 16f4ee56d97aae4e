// The whole game as a player meets it: the bot plays the levels of the game from boot with a
// fixed seed, headless. Reports simulated frames per CPU second and the multiple of real time
// (goal: 300 on one core), the mean and 99th-percentile cost of a frame, heap allocations per
// frame after the first second of each level (goal: none) and the peak resident memory (goal:
// under 150 MB). SPELLHANDS_ALLOC_TRACE=N prints the N most frequent call stacks of the counted
// allocations at exit.
//
// Compare separate processes only. Every run starts from a fresh session (content, preferences in
// an emptied data folder, the seeded random generator, scenes, sequences, tweens), but the
// physics world is made once per process and outlives a session: its broadphase tree and its
// records' ids carry over, so a second run in one process (--benchmark_repetitions) pairs and
// solves contacts in another order and plays a different number of frames. A run whose frame
// count differs from the first run's in the same process is reported as an error rather than
// averaged in.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "AllocationTrace.h"
#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "bot/AutoplayBot.h"
#include "engine/Engine.h"

namespace {

constexpr int kLevels = 3;
constexpr std::uint32_t kSeed = 7;
// Allocations are counted from this far into each level: loading and the first spawns of the
// pools may allocate.
constexpr double kWarmUpSeconds = 1.0;

// The frames the first run of this process played.
std::optional<std::size_t> firstRunFrames;

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_BotPlaysTheLevels(benchmark::State& state)
{
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("spellhands-level-bench-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        app::CommandLine line;
        line.headless = true;
        line.autoplayLevels = kLevels;
        line.seed = kSeed;
        line.dataDir = dataDir.string();
        const app::Session session(line);
        bot::AutoplayBot player(app::AutoplayOptionsFrom(line));
        if (!player.Boot()) {
            state.SkipWithError("the boot scene did not load");
            break;
        }

        std::vector<double> frameSeconds;
        frameSeconds.reserve(60 * 60 * 10);
        std::size_t countedFrames = 0;
        std::size_t countedAllocations = 0;
        std::size_t framesWithAllocations = 0;
        const double cpuStart = CpuSeconds();
        while (!player.Finished()) {
            player.Act();
            const bool warm = player.SecondsIntoLevel() > kWarmUpSeconds;
            const std::size_t allocationsBefore = bench::AllocationCount();
            std::optional<bench::AllocationTrace> trace;
            if (warm && bench::AllocationTrace::Requested())
                trace.emplace();
            const auto start = std::chrono::steady_clock::now();
            engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds);
            frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            const std::size_t allocations = bench::AllocationCount() - allocationsBefore;
            if (warm && player.SecondsIntoLevel() > kWarmUpSeconds) {
                if (trace)
                    trace->Keep();
                ++countedFrames;
                countedAllocations += allocations;
                framesWithAllocations += allocations > 0 ? 1 : 0;
            }
        }
        const double cpu = CpuSeconds() - cpuStart;
        state.SetIterationTime(cpu);

        if (!firstRunFrames)
            firstRunFrames = frameSeconds.size();
        if (*firstRunFrames != frameSeconds.size()) {
            const std::string message = fmt::format("this run played {} frames, the first run in this process {}: state outlived a run", frameSeconds.size(),
                                                    *firstRunFrames);
            state.SkipWithError(message.c_str());
        }

        const auto won = std::count_if(player.Results().begin(), player.Results().end(),
                                       [](const bot::LevelResult& r) { return r.outcome == bot::LevelOutcome::Won; });
        if (!player.Succeeded() || won != kLevels)
            state.SkipWithError(player.Summary().c_str());

        const auto frames = static_cast<double>(frameSeconds.size());
        double total = 0.0;
        for (double seconds : frameSeconds)
            total += seconds;
        std::sort(frameSeconds.begin(), frameSeconds.end());
        const double p99 = frameSeconds.empty() ? 0.0 : frameSeconds[static_cast<std::size_t>(0.99 * (frames - 1))];
        state.counters["frames"] = frames;
        state.counters["frames_per_cpu_s"] = frames / cpu;
        state.counters["x_real_time"] = (frames * engine::Engine::kHeadlessFrameSeconds) / cpu;
        state.counters["frame_mean_us"] = frames > 0 ? 1e6 * total / frames : 0.0;
        state.counters["frame_p99_us"] = 1e6 * p99;
        state.counters["allocs_per_frame"] = countedFrames > 0 ? static_cast<double>(countedAllocations) / static_cast<double>(countedFrames) : 0.0;
        state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations);
        state.counters["peak_rss_mb"] = PeakResidentMegabytes();
        state.counters["levels_won"] = static_cast<double>(won);
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_BotPlaysTheLevels)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
